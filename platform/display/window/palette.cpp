/*
 * Turns colour indices into pixels by table lookup; the mask with 15 keeps each index within the
 * sixteen entries.
 */
#include "platform/display/window/palette.h"

namespace pc {

void pagepixels(const std::uint8_t* page, int count, int colors, std::uint32_t* out) {
    const auto& colours = pagepalette(colors);
    for (int i = 0; i < count; ++i) out[i] = colours[page[i] & 15];
}

}  // namespace pc
