// The X connection under the window and under a foreign window. Protocol errors about a
// window that is already going (a request that crossed the window's close) are no reason to
// end the program: Xlib's default handler would exit at once, in the middle of giving the
// display back. A connection that breaks (the server ended, the client killed) is: Xlib would
// print its own message and exit, and whatever ran at that exit would talk to the dead
// connection.
#pragma once

namespace pc {

// Installs a handler that lets X protocol errors pass. Call before SDL opens the display, so
// SDL's own safety net hands errors on to it.
void letxerrorspass();

// Installs a handler for a broken connection that calls lost, which must not return (Xlib
// ends the process when its handler returns), and ignores SIGPIPE from then on, so that a
// write to the broken connection fails and reaches that handler. Call before anything is sent
// over the connection (before SDL opens the display, or at once after XOpenDisplay).
void onxconnectionlost(void (*lost)());

// The screen DISPLAY names (":0.1" is screen 1); 0 when it names none or cannot be read.
int xscreennamed(const char* display);

}  // namespace pc
