/*
 * Stands in for a missing display: stop prints the reason once, after the program's own output.
 */
#include "platform/display/nodisplay.h"

#include <cstdio>

#include "platform/dos/programend.h"

namespace pc {

void nodisplay::stop() {
    if (why[0]) {
        std::fflush(stdout);
        std::fputs(why, stderr);
        why[0] = 0;
    }
}

void nodisplay::waitkeys() { dosexit(3); }

}  // namespace pc
