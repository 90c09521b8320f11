// The window display, from its module beside the program (loaded on first use and kept): a
// terminal or headless run never maps the window's libraries.
#pragma once
#include "platform/machine/frontend.h"

namespace pc {

// True when the environment names a desktop (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER),
// the only case in which the automatic choice loads the module to try a window.
bool desktopnamed();

// The window display. required (WORDSHOW_DISPLAY=window): always a front-end; when the module
// cannot be loaded, one whose start fails and whose stop tells why on standard error. Not
// required: null unless a window can be opened.
frontend* windowfrommodule(bool required);

}  // namespace pc
