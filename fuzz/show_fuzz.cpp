// A bounded run of the word show over an arbitrary "WORD.DAT" on the headless machine: a few
// words, then one of the ways out (ESC during the show, ESC on the command keys screen, a
// return to the show, an empty list typed in the editor). The run must come back from the
// show with the word file closed; a show that waits for a key the script does not hold ends
// the process, which the fuzzer reports.
//
// Input: byte 0 chooses the adapter (bits 0-2), the way out (bits 3-4) and whether a second
// word is shown before it (bits 5-7 not all clear: one poll answered with no key); the rest is
// "WORD.DAT". A word grows through up to 210 steps, each drawn six times; a third
// word before the way out would only repeat the reading and drawing of the second (the list
// starts again after one record as after seven), at the cost of the whole input again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzzdir.h"
#include "platform/display/headless.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/console.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "wordfile/wordfile.h"
#include "wordshow/startgraphics.h"

namespace {

constexpr pc::adapter fitted[8] = {
    pc::adapter::vga,     pc::adapter::ega,  pc::adapter::cga, pc::adapter::ega64,
    pc::adapter::egamono, pc::adapter::mcga, pc::adapter::vga, pc::adapter::ega,
};

constexpr const char* waysout[4] = {
    "Esc",                 // ESC during the show
    "x Esc",               // the command keys screen, ESC there
    "x a Esc",             // the command keys screen, back to the show for one more word
    "x F10 Esc Wait Esc",  // the editor, ESC at the first word: a list of no words
};

pc::headless display;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::enterworkdir("show-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    fuzzing::writewordfile(data + 1, size - 1);

    std::string keys;
    if (choice >> 5 != 0) keys += "Wait ";
    keys += waysout[(choice >> 3) & 3];
    if (!display.setkeys(keys.c_str())) std::abort();

    pc::resetmachine(fitted[choice & 7]);
    pc::attachfrontend(&display);
    pc::console_start();

    if (wordshowmain(builtinimages) != 0 || wordhandle != -1) {
        std::fprintf(stderr, "show: the run did not end cleanly (handle %d)\n", wordhandle);
        std::abort();
    }
    pc::attachfrontend(nullptr);
    return 0;
}
