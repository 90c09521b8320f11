#include "oddword/printer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "oddword/clocktext.h"
#include "oddword/definitions.h"
#include "platform/clock/clock.h"

namespace {

constexpr std::int16_t lastentry = definitioncount - 1;

// Type 4 is "hh:mm:ss.cc": the hundredths are the digits at 9 and 10.
constexpr std::int16_t clocktype = 4;
constexpr int hundredthstens = 9;
constexpr int hundredthsunits = 10;

// A working clock names an entry within 0.65 s; one that stands still (or crawls) is given up
// after this much waiting.
constexpr int patience_hundredths = 150;

}  // namespace

std::int16_t chooseentry() {
    char clockbuffer[12] = {};
    std::int16_t entry = 100;  // above the last entry, so the clock is read at least once
    int waited = 0;
    for (;;) {
        gettimetext(clockbuffer, clocktype);
        entry = std::int16_t(10 * (clockbuffer[hundredthstens] - '0') +
                             (clockbuffer[hundredthsunits] - '0'));
        if (entry <= lastentry) return entry;
        if (waited >= patience_hundredths) return std::int16_t(entry % definitioncount);
        // No reading before the next second can name an entry: sleep until it begins.
        int wait = std::min(100 - entry, patience_hundredths - waited);
        pc::waitclock(wait);
        waited += wait;
    }
}

int writeentry(std::int16_t entry) {
    int failed = 0;
    // The entry is data, never a format.
    for (const char* ch = definitiontable[entry]; *ch != '\0'; ++ch)
        if (std::printf("%c", *ch) < 0 && failed == 0) failed = errno;
    if (std::fflush(stdout) != 0 && failed == 0) failed = errno;
    // A stream that failed without an errno of its own still failed.
    if (failed == 0 && std::ferror(stdout)) failed = EIO;
    return failed;
}
