// Pixels as the page's canvas takes them: R, G, B, A bytes in memory. Plain C++, so that the
// bench's shown page (bench/webpage_probe.cpp) turns the picture into the canvas's form as the
// page itself does.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/display/window/place.h"

namespace pc {

// A pixel in the canvas's form from the window's 0xAARRGGBB.
constexpr std::uint32_t canvaspixel(std::uint32_t argb) {
    return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFF) | (argb & 0xFF) << 16;
}

// The part a of a picture width pixels wide (the window's form) into canvas, of the same size,
// in the canvas's form.
inline void canvasarea(const std::uint32_t* picture, int width, const area& a,
                       std::uint32_t* canvas) {
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            canvas[at] = canvaspixel(picture[at]);
        }
}

}  // namespace pc
