// Text colour code to attribute byte.
#pragma once
#include <cstdint>

extern std::uint8_t attrmap[128];

// 0: identity map; any other value: the monochrome map.
void setattrmap(std::int16_t mode);
// Codes 128..255 are the mapped attribute of code - 128 with the blink bit set.
std::uint8_t mapattr(std::uint8_t code);
