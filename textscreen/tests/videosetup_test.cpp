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
        // Monochrome, on black: an unlit, a normal and a bright foreground, at both ends of each.
        {1, 0x00, 0x00},
        {1, 0x01, 0x07},
        {1, 0x04, 0x07},
        {1, 0x07, 0x07},
        {1, 0x08, 0x0F},
        {1, 0x0C, 0x0F},
        {1, 0x0F, 0x0F},
        // Monochrome, on a colour: reverse video, with the normal foreground the darker.
        {1, 0x10, 0x70},
        {1, 0x17, 0x78},
        {1, 0x71, 0x78},
        {1, 0x1E, 0x70},
        {1, 0x7F, 0x70},
        {1, 0x70, 0x70},
        // Blinking codes keep their blink bit over the mapped colours.
        {1, 0x8C, 0x8F},
        {1, 0xF1, 0xF8},
        {5, 0x0C, 0x0F},  // every non-zero mode is the monochrome map
        // The colour map is the identity.
        {0, 0x00, 0x00},
        {0, 0x07, 0x07},
        {0, 0x1E, 0x1E},
        {0, 0x7F, 0x7F},
        {0, 0x8C, 0x8C},
        {0, 0xFF, 0xFF},
    };
    for (const mapcase& c : cases) {
        setattrmap(c.map);
        EXPECT_EQ(mapattr(c.code), c.attribute)
            << "map " << c.map << " code 0x" << std::hex << int(c.code);
    }
}

}  // namespace
