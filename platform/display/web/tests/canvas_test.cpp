// Page colours in the canvas's form: the bytes in memory are red, green, blue, then an opaque
// alpha, and two-colour pages are black and white by the index's low bit; a changed part of the
// picture goes over alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display/web/canvas.h"
#include "platform/display/window/palette.h"

namespace {

struct colourcase {
    int colors, index;
    std::uint8_t rgba[4];
};

TEST(pagecanvas, pagecoloursasthecanvasbytes) {
    const colourcase cases[] = {
        {16, 0, {0x00, 0x00, 0x00, 0xFF}}, {16, 1, {0x00, 0x00, 0xAA, 0xFF}},
        {16, 6, {0xAA, 0x55, 0x00, 0xFF}}, {16, 14, {0xFF, 0xFF, 0x55, 0xFF}},
        {2, 1, {0xFF, 0xFF, 0xFF, 0xFF}},  {2, 14, {0x00, 0x00, 0x00, 0xFF}},
        {2, 15, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const colourcase& c : cases) {
        const std::uint32_t pixel = pc::canvaspixel(pc::pagepalette(c.colors)[c.index]);
        std::uint8_t bytes[4];
        std::memcpy(bytes, &pixel, sizeof bytes);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(bytes[b], c.rgba[b])
                << "index " << c.index << " of " << c.colors << " colours, byte " << b;
    }
}

TEST(pagecanvas, onlythechangedpartgoesover) {
    const int w = 7, h = 5;
    std::vector<std::uint32_t> picture(w * h), canvas(w * h, 0x12345678u);
    for (int i = 0; i < w * h; ++i) picture[i] = 0xFF000000u | std::uint32_t(i) << 16 | 0x80u;
    const pc::area a{2, 1, 5, 4};
    pc::canvasarea(picture.data(), w, a, canvas.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
            const std::uint32_t want = inside ? pc::canvaspixel(picture[y * w + x]) : 0x12345678u;
            EXPECT_EQ(canvas[y * w + x], want) << x << "," << y;
        }
}

}  // namespace
