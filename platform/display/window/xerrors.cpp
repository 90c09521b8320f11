/*
 * Xlib keeps one error handler per process; this one ignores every protocol error.
 */
#include "platform/display/window/xerrors.h"

#include <X11/Xlib.h>

namespace pc {

namespace {

int passxerror(Display*, XErrorEvent*) { return 0; }

}  // namespace

void letxerrorspass() { XSetErrorHandler(passxerror); }

}  // namespace pc
