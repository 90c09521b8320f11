// The colours the adapter shows for the colour numbers of a graphics mode.
#pragma once
#include <cstdint>

namespace pc {

struct rgb {
    std::uint8_t r, g, b;
};

// The palette of a mode with this many colours (2, 4 or 16): colour number n is entry n.
// Two-colour modes show black and white; the others the adapter's default sixteen colours.
const rgb* graphicspalette(int colors);

}  // namespace pc
