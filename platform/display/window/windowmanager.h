// Whether a window manager looks after the window: one makes a window full screen and gives it
// back its size and place; without one (a bare X server) the window is placed by hand.
#pragma once
#include <SDL.h>

namespace pc {

// True on Wayland (the compositor manages every window), on X when a window manager that
// follows the desktop conventions runs, and wherever it cannot be told.
bool windowmanaged(SDL_Window* window);

}  // namespace pc
