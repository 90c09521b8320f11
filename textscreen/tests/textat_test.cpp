// Text at a position: cut, pad, placement, attributes, and the limits of the stretch.
#include <gtest/gtest.h>

#include "textscreen/attrmap.h"
#include "textscreen/tests/kitscreen.h"
#include "textscreen/textat.h"

namespace {

class textattest : public ::testing::Test {
protected:
    void SetUp() override {
        startkit(pc::adapter::vga, 3);
        setattrmap(0);
        markscreen();
    }
};

TEST_F(textattest, cutpadandwidthzero) {
    textat(0, 2, 0x0E, 3, "%s", "Wordshow");
    EXPECT_EQ(celltext(2, 0, 5), "WorFG");  // cut at 3; the cells after keep their marks
    EXPECT_EQ(cellattrs(2, 0, 4), "0E 0E 0E 03");

    textat(5, 3, 0x8C, 6, "ab%d", 7);
    EXPECT_EQ(celltext(3, 4, 8), "Hab7   O");
    EXPECT_EQ(cellattrs(3, 4, 8), "04 8C 8C 8C 8C 8C 8C 04");

    const std::string before = screenrows(0, 24);
    textat(10, 4, 0x0F, 0, "%s", "nothing");
    EXPECT_EQ(screenrows(0, 24), before);
}

TEST_F(textattest, writesexactlyitsstretch) {
    std::vector<pc::videowrite> log;
    pc::hooks().writelog = &log;
    textat(10, 13, 0x07, 50, "%s", "Press any key");
    pc::hooks().writelog = nullptr;
    ASSERT_EQ(log.size(), 100u);
    std::uint32_t low = ~0u, high = 0;
    for (const pc::videowrite& w : log) {
        low = std::min(low, w.address);
        high = std::max(high, w.address);
    }
    EXPECT_EQ(low, 0xB8000u + 2100);
    EXPECT_EQ(high, 0xB8000u + 2199);
    EXPECT_EQ(celltext(13, 9, 52),
              "W"
              "Press any key" +
                  std::string(37, ' ') + "V");
    EXPECT_EQ(pc::machine().cursorcol, 0);  // the console cursor stays where it was
    EXPECT_EQ(pc::machine().cursorrow, 0);
}

TEST_F(textattest, monochromemapandmode7) {
    startkit(pc::adapter::mda, 7);  // keeps the monochrome map of start-up
    textat(0, 0, 0x1E, 2, "%s", "hi");
    EXPECT_EQ(celltext(0, 0, 2), "hi");
    EXPECT_EQ(cellattrs(0, 0, 2), "70 70");
    EXPECT_EQ(pc::videoaddress(pc::mkfp(0xB000, 0))[0], 'h');
}

TEST_F(textattest, neverwritesoutsidetherow) {
    // A width past the row's end is cut at column 79; a format longer than the work area is cut
    // at 81 characters.
    textat(75, 20, 0x0A, 40, "%s", "ABCDEFGHIJ");
    EXPECT_EQ(celltext(20, 74, 6), std::string(1, char(markchar(20, 74))) + "ABCDE");
    EXPECT_EQ(celltext(21, 0, 1), std::string(1, char(markchar(21, 0))));
    textat(0, 24, 0x0A, 80, "%0100d", 1);
    EXPECT_EQ(celltext(24, 0, 80), std::string(80, '0'));
    const std::string before = screenrows(0, 24);
    textat(80, 0, 0x0A, 5, "x");
    textat(0, 25, 0x0A, 5, "x");
    textat(-1, 0, 0x0A, 5, "x");
    EXPECT_EQ(screenrows(0, 24), before);
}

}  // namespace
