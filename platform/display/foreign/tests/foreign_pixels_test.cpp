// The picture's colours as the pixels of another program's window: true colour visuals of each
// depth by their masks, and the nearest of the colours a colour map gave, written at each size
// of pixel an image may have.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display/foreign/pixels.h"

namespace {

TEST(foreignpixels, truecolourtakeseachchannelbyitsmask) {
    struct {
        const char* visual;
        unsigned long red, green, blue;
        std::uint32_t rgb;
        unsigned long expected;
    } cases[] = {
        {"16-bit 565", 0xF800, 0x07E0, 0x001F, 0xFFFFFF, 0xFFFF},
        {"16-bit 565", 0xF800, 0x07E0, 0x001F, 0xFF55FF, 0xFABF},  // light magenta
        {"16-bit 565", 0xF800, 0x07E0, 0x001F, 0x0000AA, 0x0015},  // blue
        {"15-bit 555", 0x7C00, 0x03E0, 0x001F, 0xFFFFFF, 0x7FFF},
        {"15-bit 555", 0x7C00, 0x03E0, 0x001F, 0xAA5500, 0x5540},  // brown
        {"24-bit", 0xFF0000, 0x00FF00, 0x0000FF, 0x55FFAA, 0x55FFAA},
        {"24-bit, blue first", 0x0000FF, 0x00FF00, 0xFF0000, 0x55FFAA, 0xAAFF55},
        {"30-bit", 0x3FF00000, 0x000FFC00, 0x000003FF, 0xFFFFFF, 0x3FFFFFFF},
        {"30-bit", 0x3FF00000, 0x000FFC00, 0x000003FF, 0xAA0000, 0x2AA00000},  // red
        {"30-bit", 0x3FF00000, 0x000FFC00, 0x000003FF, 0x000000, 0},
    };
    for (const auto& c : cases) {
        pc::pixelmap map;
        map.truecolour(c.red, c.green, c.blue);
        EXPECT_FALSE(map.fewcolours()) << c.visual;
        EXPECT_EQ(map.pixel(c.rgb), c.expected) << c.visual << ", colour " << std::hex << c.rgb;
    }
}

// The colours a colour map gave, not all that were asked for (yellow is missing): the
// picture's colours take their own pixel, any other colour the nearest's.
TEST(foreignpixels, acolourmaptakesthenearestcolouritgave) {
    const pc::mappedcolour got[] = {
        {0x000000, 7}, {0x0000AA, 9}, {0xAA0000, 3}, {0xFF55FF, 250}, {0xFFFFFF, 1}};
    pc::pixelmap map;
    map.mapped(got, 5);
    EXPECT_TRUE(map.fewcolours());
    struct {
        std::uint32_t rgb;
        unsigned long expected;
    } cases[] = {
        {0x000000, 7},   {0x0000AA, 9}, {0xAA0000, 3},
        {0xFF55FF, 250}, {0xFFFFFF, 1}, {0xFFFF55, 1},  // yellow: white is nearest
        {0x00000F, 7},   {0x7F0000, 3}, {0x0000AA, 9},  // again after others: not a stale memo
    };
    for (const auto& c : cases) EXPECT_EQ(map.pixel(c.rgb), c.expected) << std::hex << c.rgb;
}

// Only the area is written, each pixel at its place in the image's rows, whose lines may be
// longer than the frame's; a size of pixel other than 8, 16 or 32 bits is left to the caller.
TEST(foreignpixels, anareaiswrittenateachsizeofpixel) {
    pc::pixelmap map;
    map.truecolour(0xF800, 0x07E0, 0x001F);
    const int w = 4, h = 3;
    std::vector<std::uint32_t> frame(w * h, 0xFFFFFF);
    const pc::area a{1, 1, 3, 2};
    for (int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        const int line = w * bits / 8 + 3;
        std::vector<std::uint8_t> image(std::size_t(line) * h, 0xEE);
        ASSERT_TRUE(pc::topixels(map, frame.data(), w, a, image.data(), line, bits));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* at = image.data() + y * line + x * bits / 8;
                std::uint32_t v = 0;
                std::memcpy(&v, at, bits / 8);
                const bool inside = x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
                const std::uint32_t expected = inside ? (bits == 8 ? 0xFF : 0xFFFF)
                                                      : (bits == 8    ? 0xEE
                                                         : bits == 16 ? 0xEEEE
                                                                      : 0xEEEEEEEE);
                EXPECT_EQ(v, expected) << x << "," << y;
            }
    }
    std::vector<std::uint8_t> image(64, 0xEE);
    EXPECT_FALSE(pc::topixels(map, frame.data(), w, a, image.data(), 16, 24));
    EXPECT_EQ(image, std::vector<std::uint8_t>(64, 0xEE));
}

}  // namespace
