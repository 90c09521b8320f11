#include "textscreen/attrmap.h"

std::uint8_t attrmap[128];

// The monochrome map keeps three grey levels of the foreground (off, normal, bright) and turns
// any background into reverse video, where only normal foregrounds stay visible (as dark grey).
void setattrmap(std::int16_t mode) {
    for (int b = 0; b < 8; ++b) {
        for (int f = 0; f < 16; ++f) {
            const int code = b * 16 + f;
            if (mode == 0) {
                attrmap[code] = std::uint8_t(code);
                continue;
            }
            const int grey = f == 0 ? 0 : f < 8 ? 7 : 15;
            attrmap[code] = std::uint8_t(b == 0 ? grey : 0x70 + (grey == 7 ? 8 : 0));
        }
    }
}

std::uint8_t mapattr(std::uint8_t code) {
    return code < 128 ? attrmap[code] : std::uint8_t(attrmap[code - 128] + 128);
}
