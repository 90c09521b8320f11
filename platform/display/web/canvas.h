// Pixels as the page's canvas takes them: R, G, B, A bytes in memory. Plain C++, so that the
// bench's shown page (bench/webpage_probe.cpp) turns the picture into the canvas's form as the
// page itself does.
#pragma once
#include <cstdint>

namespace pc {

// A pixel in the canvas's form from the window's 0xAARRGGBB.
constexpr std::uint32_t canvaspixel(std::uint32_t argb) {
    return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFF) | (argb & 0xFF) << 16;
}

}  // namespace pc
