/*
 * Flushes standard output before writing the line, so the program's own output precedes it, then
 * exits with 1.
 */
#include "platform/display/desktop/desktopgone.h"

#include <unistd.h>

#include <cstdio>

#include "platform/dos/programend.h"

namespace pc {

void enddesktopgone(const char* line, bool ending) {
    std::fflush(stdout);
    std::fputs(line, stderr);
    if (ending) {
        std::fflush(stderr);
        _exit(1);
    }
    dosexit(1);
}

}  // namespace pc
