// Pixels as the page's canvas takes them: R, G, B, A bytes in memory. Plain C++, so that the
// bench's shown page (bench/webpage_probe.cpp) turns a page into the canvas's form as the page
// itself does.
#pragma once
#include <array>
#include <cstdint>

#include "platform/display/window/palette.h"

namespace pc {

// A pixel in the canvas's form from the window's 0xAARRGGBB.
constexpr std::uint32_t canvaspixel(std::uint32_t argb) {
    return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFF) | (argb & 0xFF) << 16;
}

constexpr std::array<std::uint32_t, 16> canvascolours(
    const std::array<std::uint32_t, 16>& colours) {
    std::array<std::uint32_t, 16> c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = canvaspixel(colours[i]);
    return c;
}
inline constexpr std::array<std::uint32_t, 16> canvaspagecolours = canvascolours(pcpalette);
inline constexpr std::array<std::uint32_t, 16> canvastwocolours = canvascolours(twocolourpalette);

// The canvas's colours of a graphics page's indices, by their low four bits (pagepalette).
constexpr const std::array<std::uint32_t, 16>& canvaspalette(int colors) {
    return twocolourmode(colors) ? canvastwocolours : canvaspagecolours;
}

}  // namespace pc
