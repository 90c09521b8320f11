// The 8x16 character set of the window display: one glyph for each code page 437 code, sixteen
// rows from the top, bit 7 the leftmost pixel. Built into the program from GNU Unifont at build
// time (tools/psf2cpp).
#pragma once
#include <array>
#include <cstdint>

namespace pc {

extern const std::array<std::array<std::uint8_t, 16>, 256> windowfont;

}  // namespace pc
