// The colours the window shows, as 0xAARRGGBB pixels.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine/colours.h"

namespace pc {

// The PC's sixteen colours, opaque.
constexpr std::array<std::uint32_t, 16> opaque(const std::array<std::uint32_t, 16>& colours) {
    std::array<std::uint32_t, 16> pixels{};
    for (std::size_t i = 0; i < colours.size(); ++i) pixels[i] = 0xFF000000u | colours[i];
    return pixels;
}
inline constexpr std::array<std::uint32_t, 16> pcpalette = opaque(pccolours);

// The colours of a graphics page's indices, by their low four bits: two-colour modes are black
// and white by the index's low bit, the others are pcpalette.
constexpr std::array<std::uint32_t, 16> twocolours() {
    std::array<std::uint32_t, 16> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = pcpalette[i & 1 ? 15 : 0];
    return pixels;
}
inline constexpr std::array<std::uint32_t, 16> twocolourpalette = twocolours();
constexpr bool twocolourmode(int colors) { return colors <= 2; }
constexpr const std::array<std::uint32_t, 16>& pagepalette(int colors) {
    return twocolourmode(colors) ? twocolourpalette : pcpalette;
}

// A graphics page (one colour index a pixel) as pixels, through pagepalette.
void pagepixels(const std::uint8_t* page, int count, int colors, std::uint32_t* out);

}  // namespace pc
