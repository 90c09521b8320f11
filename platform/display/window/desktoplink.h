// Whether the window and its desktop are still there, as the desktop's own protocol tells it:
// SDL reports a compositor that went away as a quit request, and a window destroyed by another
// program not at all.
#pragma once
#include <SDL.h>

namespace pc {

// True when the desktop's connection has failed (on Wayland: the compositor went away). False
// on X, whose broken connection Xlib reports itself, and wherever it cannot be told.
bool desktopdisconnected(SDL_Window* window);

// Call once the window is made: its own system events are then delivered as SDL_SYSWMEVENT.
void watchwindow(SDL_Window* window);

// True when ev tells that another program destroyed the window (X: a DestroyNotify for it).
bool destroyedunder(const SDL_Event& ev);

}  // namespace pc
