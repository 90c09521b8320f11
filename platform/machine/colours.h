// The PC's sixteen colours as the VGA shows them by default, in the text modes and the
// sixteen-colour graphics modes alike: 0xRRGGBB, in the PC's order. Low intensity is AAh, high
// intensity adds 55h, and brown is AA5500, its green halved, not the dark yellow AAAA00 that
// the colour number would give. Every display and the recorder show these.
//   0 black 000000   4 red AA0000       8 dark grey 555555    12 light red FF5555
//   1 blue 0000AA    5 magenta AA00AA   9 light blue 5555FF   13 light magenta FF55FF
//   2 green 00AA00   6 brown AA5500    10 light green 55FF55  14 yellow FFFF55
//   3 cyan 00AAAA    7 light grey AAAAAA 11 light cyan 55FFFF 15 white FFFFFF
#pragma once
#include <array>
#include <cstdint>

namespace pc {

inline constexpr std::array<std::uint32_t, 16> pccolours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace pc
