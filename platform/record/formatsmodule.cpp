// The recording formats module's one exported name: everything else in it stays private.
#include "platform/record/formats.h"

#include "platform/record/gif.h"
#include "platform/record/pngpages.h"

namespace {

pc::recordtarget* pngpages(const char* directory) { return pc::makepngpages(directory).release(); }
pc::recordtarget* gif(const char* path) { return pc::makegifrecording(path).release(); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const pc::recordformats* wordshowrecordformats() {
    static constexpr pc::recordformats formats{pngpages, gif};
    return &formats;
}
