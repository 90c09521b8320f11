// The window display, from its module beside the program (loaded on first use and kept): a
// terminal or headless run never maps the window's libraries.
#pragma once
#include "platform/display/nodisplay.h"
#include "platform/machine/frontend.h"

namespace pc {

// The address of the exported name entry of the window's module (its window, its drawing into
// another program's window), loaded on first use and kept. Null when the module cannot be loaded
// or lacks entry: missing then tells why on standard error when stopped, after lost, what the
// program is without it ("no window").
void* windowmoduleentry(const char* entry, const char* lost, nodisplay& missing);

// True when the environment names a desktop (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER),
// the only case in which the automatic choice loads the module to try a window.
bool desktopnamed();

// The window display. required (WORDSHOW_DISPLAY=window): always a front-end; when the module
// cannot be loaded, one whose start fails and whose stop tells why on standard error. Not
// required: null unless a window can be opened.
frontend* windowfrommodule(bool required);

}  // namespace pc
