/*
 * Loads a PNG found relative to the program into memory and sets it as the window's icon; a
 * failure on the way returns early and leaves the window as it was.
 */
#include "platform/display/window/icon.h"

#include <png.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/dos/programmodule.h"

namespace pc {

namespace {

// The size desktops show a window's icon at most often, or scale from with least loss.
constexpr const char* iconfile = "../share/icons/hicolor/64x64/apps/wordshow.png";

}  // namespace

void seticon(SDL_Window* window) {
    char path[PATH_MAX];
    if (besideprogram(iconfile, path) != 0) return;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return;
    // Set before PNG_IMAGE_SIZE, which counts bytes by the format: 64x64 in RGBA is 16384.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
    // The surface borrows pixels instead of copying them, so the vector must outlive it.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), int(image.width), int(image.height), 32,
                                           int(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace pc
