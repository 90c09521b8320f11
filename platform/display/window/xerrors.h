// X errors about a window that is already going (a request that crossed the window's close)
// are no reason to end the program: Xlib's default handler would exit at once, in the middle
// of giving the display back.
#pragma once

namespace pc {

// Installs a handler that lets X protocol errors pass. Call before SDL opens the display, so
// SDL's own safety net hands errors on to it.
void letxerrorspass();

}  // namespace pc
