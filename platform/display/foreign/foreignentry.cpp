// The module's entry for drawing into another program's window.
#include "platform/display/foreign/foreign.h"

extern "C" __attribute__((visibility("default"))) const pc::foreignentry* wordshowforeignentry() {
    static constexpr pc::foreignentry entry{pc::foreigndisplay};
    return &entry;
}
