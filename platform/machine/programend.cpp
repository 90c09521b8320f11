/*
 * Ends the process in order: files, display, standard output, exit.
 */
#include "platform/machine/programend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/machine/dosfile.h"
#include "platform/machine/frontend.h"

namespace pc {

void stopfrontend() {
    frontend* display = attachedfrontend();
    attachfrontend(nullptr);
    if (display != nullptr) display->stop();
}

void dosexit(int status) {
    dos_closeall();
    stopfrontend();
    std::fflush(stdout);
    // A stopfrontend registered with atexit runs again here and finds no display attached.
    std::exit(status);
}

}  // namespace pc
