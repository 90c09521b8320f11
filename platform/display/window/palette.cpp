#include "platform/display/window/palette.h"

namespace pc {

const std::array<std::uint32_t, 16> pcpalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

void pagepixels(const std::uint8_t* page, int count, int colors, std::uint32_t* out)
{
    if (colors <= 2) {
        for (int i = 0; i < count; ++i)
            out[i] = page[i] & 1 ? pcpalette[15] : pcpalette[0];
        return;
    }
    for (int i = 0; i < count; ++i)
        out[i] = pcpalette[page[i] & 15];
}

}  // namespace pc
