/*
 * Unpacks the machine's sixteen packed colours into red, green and blue bytes at compile time, and
 * hands out that table or a black and white pair by colour count.
 */
#include "platform/graphics/palette.h"

#include <array>
#include <cstddef>

#include "platform/machine/colours.h"

namespace pc {
namespace {

constexpr std::array<rgb, 16> fromcolours(const std::array<std::uint32_t, 16>& colours) {
    std::array<rgb, 16> out{};
    // Each cast keeps the low byte: 0xAA5500 gives AA, 55, 00.
    for (std::size_t i = 0; i < colours.size(); ++i)
        out[i] = {std::uint8_t(colours[i] >> 16), std::uint8_t(colours[i] >> 8),
                  std::uint8_t(colours[i])};
    return out;
}
constexpr std::array<rgb, 16> sixteen = fromcolours(pccolours);
constexpr rgb two[2] = {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}};

}  // namespace

const rgb* graphicspalette(int colors) { return colors <= 2 ? two : sixteen.data(); }

}  // namespace pc
