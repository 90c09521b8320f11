// Whether a window manager looks after the window: one makes a window full screen and gives it
// back its size and place; without one (a bare X server) the window is placed by hand. And the
// frame it puts around the window, which must fit on the screen too.
#pragma once
#include <SDL.h>

namespace pc {

// True on Wayland (the compositor manages every window), on X when a window manager that
// follows the desktop conventions runs, and wherever it cannot be told.
bool windowmanaged(SDL_Window* window);

// The frame's width on each side, in the window's pixels.
struct windowframe {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const windowframe&) const = default;
};

// The frame the window manager will put around window, which is not yet shown. On X: asked of
// a window manager that answers such a question, else a generous guess; none without a window
// manager. None on Wayland, where the compositor places the window and its decorations.
windowframe framearound(SDL_Window* window);

}  // namespace pc
