// The window module's one exported name: everything else in it stays private to the module.
#include "platform/display/window/window.h"

extern "C" __attribute__((visibility("default"))) const pc::windowentry* wordshowwindowentry() {
    static constexpr pc::windowentry entry{pc::windowavailable, pc::windowdisplay};
    return &entry;
}
