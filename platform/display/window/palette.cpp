#include "platform/display/window/palette.h"

namespace pc {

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
