// The colours the window shows, as 0xAARRGGBB pixels.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

// The PC's sixteen colours: the VGA text palette, which the EGA's sixteen-colour graphics modes
// share. Brown is AA5500, not the dark yellow AAAA00 that the colour number would give.
//   0 black 000000   4 red AA0000       8 dark grey 555555    12 light red FF5555
//   1 blue 0000AA    5 magenta AA00AA   9 light blue 5555FF   13 light magenta FF55FF
//   2 green 00AA00   6 brown AA5500    10 light green 55FF55  14 yellow FFFF55
//   3 cyan 00AAAA    7 light grey AAAAAA 11 light cyan 55FFFF 15 white FFFFFF
extern const std::array<std::uint32_t, 16> pcpalette;

// A graphics page (one colour index a pixel) as pixels: two-colour modes are black and white,
// the others take the index's low four bits through pcpalette.
void pagepixels(const std::uint8_t* page, int count, int colors, std::uint32_t* out);

}  // namespace pc
