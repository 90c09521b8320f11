// The window display: the virtual PC in a desktop window. Graphics pages and the text screen
// both fill a 4:3 picture, letterboxed in black. Keys of the window itself, never passed on:
// F11 and Alt+Enter toggle full screen, Shift+F11 steps to the next way of scaling (sharp, whole
// pixels, smooth), which the title names for a moment. Over the full screen the pointer hides
// once still for a moment. Closing the window, or another program destroying it, ends the
// program with status 0 at its next wait or poll for a key, never while it writes a file. The
// desktop going away under the window (the X connection broken, the compositor gone) ends it
// at once with status 1, its files as at a close, and one line on standard error naming the
// desktop. When the window cannot open, the reason and the desktop asked for go to standard
// error as the display stops, after whatever the program said of its missing graphics hardware.
// On X the window opens on the screen DISPLAY names. The first window, with its window
// manager's frame, fits within the work area. It carries the program's icon, which the build
// draws from the show's own picture.
//
// The window and its libraries live in a module of their own (lib/wordshow beside the
// program), loaded only when a window is wanted: the program finds windowentry by name there,
// and the module takes the machine's services from the program that loaded it.
#pragma once

#include "platform/machine/frontend.h"

namespace pc {

// True when a window opens: DISPLAY or WAYLAND_DISPLAY is set, the host's video system starts,
// and the window and what draws in it are made. The window then stays open for the display.
bool windowavailable();

// The one window display of the program.
frontend* windowdisplay();

// What the module offers, and the name under which the program finds it.
struct windowentry {
    bool (*available)();
    frontend* (*display)();
};
constexpr const char* windowentryname = "wordshowwindowentry";

}  // namespace pc

extern "C" const pc::windowentry* wordshowwindowentry();
