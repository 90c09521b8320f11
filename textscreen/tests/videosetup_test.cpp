// The kit's start-up state per adapter and mode, and the attribute map.
#include <gtest/gtest.h>

#include "textscreen/attrmap.h"
#include "textscreen/tests/kitscreen.h"
#include "textscreen/videosetup.h"

namespace {

struct setupcase {
    const char* name;
    pc::adapter fitted;
    std::uint8_t mode;
    std::int16_t color, ega;
    std::uint8_t retrace;
    std::uint16_t segment;
    bool monomap;
};

TEST(videosetup, stateforeachadapterandmode) {
    const setupcase cases[] = {
        {"MDA mode 7", pc::adapter::mda, 7, 0, 0, 0, 0xB000, true},
        {"monochrome EGA mode 7", pc::adapter::egamono, 7, 0, 1, 0, 0xB000, true},
        {"CGA mode 3", pc::adapter::cga, 3, 1, 0, 1, 0xB800, false},
        {"EGA mode 3", pc::adapter::ega, 3, 1, 1, 0, 0xB800, false},
        {"VGA mode 3", pc::adapter::vga, 3, 1, 1, 0, 0xB800, false},
        {"CGA mode 2", pc::adapter::cga, 2, 1, 0, 1, 0xB800, true},
        {"VGA mode 0", pc::adapter::vga, 0, 1, 1, 0, 0xB800, true},
    };
    for (const setupcase& c : cases) {
        SCOPED_TRACE(c.name);
        startkit(c.fitted, c.mode);
        EXPECT_EQ(iscolor, c.color);
        EXPECT_EQ(egafound, c.ega);
        EXPECT_EQ(egapresent(), c.ega);
        EXPECT_EQ(retracewait, c.retrace);
        EXPECT_EQ(screenbase.segment, c.segment);
        EXPECT_EQ(screenbase.offset, 0);
        // 0x1E is yellow on blue: itself under the identity map, reverse video under the mono map.
        EXPECT_EQ(mapattr(0x1E), c.monomap ? 0x70 : 0x1E);
    }
}

TEST(attrmap, codestoattributes) {
    struct mapcase {
        std::int16_t map;
        std::uint8_t code, attribute;
    };
    const mapcase cases[] = {
        {1, 0x1E, 0x70}, {1, 0x17, 0x78}, {1, 0x0C, 0x0F}, {1, 0x04, 0x07}, {1, 0x00, 0x00},
        {1, 0x8C, 0x8F}, {1, 0xF1, 0xF8}, {0, 0x8C, 0x8C}, {0, 0x1E, 0x1E}, {0, 0xFF, 0xFF},
        {5, 0x0C, 0x0F},  // every non-zero mode is the monochrome map
    };
    for (const mapcase& c : cases) {
        setattrmap(c.map);
        EXPECT_EQ(mapattr(c.code), c.attribute) << "map " << c.map << " code 0x" << std::hex << int(c.code);
    }
}

TEST(attrmap, monochromemapbyforegroundclass) {
    setattrmap(1);
    for (int b = 0; b < 8; ++b) {
        for (int f = 0; f < 16; ++f) {
            const int level = f == 0 ? 0 : f <= 7 ? 1 : 2;  // off, normal, bright
            const std::uint8_t onblack[] = {0x00, 0x07, 0x0F};
            const std::uint8_t oncolour[] = {0x70, 0x78, 0x70};
            EXPECT_EQ(attrmap[b * 16 + f], b == 0 ? onblack[level] : oncolour[level]) << "b " << b << " f " << f;
        }
    }
    setattrmap(0);
    for (int i = 0; i < 128; ++i) EXPECT_EQ(attrmap[i], i);
}

}  // namespace
