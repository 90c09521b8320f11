#include "platform/display/desktop/xerrors.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstring>

namespace pc {

namespace {

int passxerror(Display*, XErrorEvent*) { return 0; }

void (*whenlost)() = nullptr;

int connectionlost(Display*) {
    if (whenlost) whenlost();
    return 0;
}

}  // namespace

void letxerrorspass() { XSetErrorHandler(passxerror); }

void onxconnectionlost(void (*lost)()) {
    whenlost = lost;
    XSetIOErrorHandler(connectionlost);
    // A write to a connection the server closed would end the process by SIGPIPE before Xlib
    // could tell of it.
    std::signal(SIGPIPE, SIG_IGN);
}

// Xlib's form is [host]:display[.screen]; the host may itself hold colons (IPv6, a path).
int xscreennamed(const char* display) {
    if (!display) return 0;
    const char* colon = std::strrchr(display, ':');
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    if (!dot || dot[1] < '0' || dot[1] > '9') return 0;
    int screen = 0;
    for (const char* p = dot + 1; *p; ++p) {
        if (*p < '0' || *p > '9' || screen > 1000) return 0;
        screen = screen * 10 + (*p - '0');
    }
    return screen;
}

}  // namespace pc
