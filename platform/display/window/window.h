// The window display: the virtual PC in a desktop window. Graphics pages and the text screen
// both fill a 4:3 picture, letterboxed in black. Keys of the window itself, never passed on:
// Alt+Enter toggles full screen, F11 (without Shift, Ctrl or Alt) toggles smooth and
// whole-multiple scaling. Closing the window ends the program with status 0 at its next wait or
// poll for a key, never while it writes a file.
#pragma once

#include "platform/machine/frontend.h"

namespace pc {

// True when a window can be opened: DISPLAY or WAYLAND_DISPLAY is set and the host's video
// system starts. The video system then stays started for the window display.
bool windowavailable();

// The one window display of the program.
frontend* windowdisplay();

}  // namespace pc
