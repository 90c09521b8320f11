// How the window's picture reaches the screen. With a graphics card: a texture the card scales,
// the whole picture each time, following the display's refresh. Where the drawing would be done
// on the processor anyway (no card, or a software rasteriser): only the changed part is scaled,
// into the window's own pixels, and only that part is sent to the display.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/display/window/place.h"

namespace pc {

// False when nothing can draw in this window.
bool openscreen(SDL_Window* window);
void closescreen();

// The picture (width x height, 0xAARRGGBB) has changed within changed: show it, placed 4:3
// for the window's present size. everything: the whole window needs drawing again (exposed,
// resized, new scaling, new picture size).
void showpicture(const std::uint32_t* pixels, int width, int height, area changed, bool everything,
                 scaling mode);

// "card" or "processor": which way was taken, for the curious.
const char* screenway();

}  // namespace pc
