// The colours of the PC on a terminal: the VGA's sixteen as exact RGB where the terminal takes
// direct colour, else the nearest of the 256-colour palette, else the sixteen ANSI colours,
// else the eight (bright foregrounds as bold, bright backgrounds as their dark half), else
// none: bold for a bright foreground and reverse video for a background other than black.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine/colours.h"

namespace pc {

enum class colourdepth : std::uint8_t { monochrome, ansi8, ansi16, palette256, direct };

// What the terminal can take: COLORTERM ("truecolor", "24bit"), then terminfo's direct-colour
// flag (RGB or Tc) and its number of colours (-1 when terminfo has none: monochrome).
colourdepth choosecolourdepth(const char* colorterm, bool terminfodirect, int terminfocolours);

// The entry of the xterm 256-colour palette nearest to an RGB colour, from the fixed part
// (16..255: the 6x6x6 cube and the grey ramp), whose values do not depend on the theme.
int nearestpalette(std::uint32_t rgb);

// SGR parameters that select PC colour 0..15 as foreground or background, e.g. "38;2;170;0;0",
// "48;5;124", "94", "1;31" or "7". Writes at most 16 characters; returns how many. Never a
// bright code (90..97, 100..107) below ansi16.
std::size_t sgrcolour(colourdepth depth, int pccolour, bool background, char* out);

}  // namespace pc
