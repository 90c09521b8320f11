// The colours the window shows, as 0xAARRGGBB pixels.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine/colours.h"

namespace pc {

// The PC's sixteen colours, opaque.
constexpr std::array<std::uint32_t, 16> opaque(const std::array<std::uint32_t, 16>& colours)
{
    std::array<std::uint32_t, 16> pixels{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        pixels[i] = 0xFF000000u | colours[i];
    return pixels;
}
inline constexpr std::array<std::uint32_t, 16> pcpalette = opaque(pccolours);

// A graphics page (one colour index a pixel) as pixels: two-colour modes are black and white,
// the others take the index's low four bits through pcpalette.
void pagepixels(const std::uint8_t* page, int count, int colors, std::uint32_t* out);

}  // namespace pc
