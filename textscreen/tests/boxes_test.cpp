// Frames, separators, panels, window scrolling and the cursor shape, read back from the screen.
#include <gtest/gtest.h>

#include "textscreen/attrmap.h"
#include "textscreen/boxes.h"
#include "textscreen/cursorshape.h"
#include "textscreen/scrollwindow.h"
#include "textscreen/tests/kitscreen.h"

namespace {

// Frame characters as raw codes, row by row: the dump helpers show only printable ASCII.
std::string codes(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        char hex[4];
        // Reads the colour segment directly, so it fits only colour modes such as the fixture's
        // mode 3.
        std::snprintf(
            hex, sizeof hex, "%02X",
            pc::videoaddress(pc::mkfp(0xB800, std::uint16_t(row * 160 + (col + i) * 2)))[0]);
        s += (i ? " " : "") + std::string(hex);
    }
    return s;
}

// What markscreen put into n cells from col; equality with celltext shows that the cells still
// hold their marks.
std::string marks(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(markchar(row, col + i));
    return s;
}

// A whole row of markscreen's attributes in the format of cellattrs: row 4 gives "05" eighty
// times.
std::string marksattrs(int row) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", row + 1);
    std::string s;
    for (int i = 0; i < 80; ++i) s += (i ? " " : "") + std::string(hex);
    return s;
}

class kittest : public ::testing::Test {
protected:
    // The order matters: startkit resets the machine and lets videosetup choose a map, so the
    // identity map is set after it. The marks then give every test a known background.
    void SetUp() override {
        startkit(pc::adapter::vga, 3);
        setattrmap(0);
        markscreen();
    }
};

TEST_F(kittest, wholescreendoubleframe) {
    drawbox(0, 0, 79, 24, 0x1F, 2);
    EXPECT_EQ(codes(0, 0, 3), "C9 CD CD");
    EXPECT_EQ(codes(0, 78, 2), "CD BB");
    EXPECT_EQ(codes(12, 0, 1), "BA");
    EXPECT_EQ(codes(12, 79, 1), "BA");
    EXPECT_EQ(codes(24, 0, 2), "C8 CD");
    EXPECT_EQ(codes(24, 79, 1), "BC");
    // The marks are gone from columns 1 to 78, so the box blanks its inside as well as drawing its
    // edges.
    for (int row = 1; row < 24; ++row)
        EXPECT_EQ(celltext(row, 1, 78), std::string(78, ' ')) << "row " << row;
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(cellattrs(row, 0, 80), cellattrs(0, 0, 80)) << "row " << row;
    EXPECT_EQ(cellattrs(0, 0, 1), "1F");
}

TEST_F(kittest, narrowandflatboxes) {
    drawbox(5, 2, 5, 4, 0x07, 1);  // one column wide: the right-hand pieces
    EXPECT_EQ(codes(2, 5, 1), "BF");
    EXPECT_EQ(codes(3, 5, 1), "B3");
    EXPECT_EQ(codes(4, 5, 1), "D9");
    drawbox(10, 8, 13, 8, 0x87, 1);  // one row high: only the bottom row; blinking
    // The outer codes are the marks beside the box: (8 + 9) % 26 = 17 gives 'R' (52) and (8 + 14)
    // % 26 = 22 gives 'W' (57). Their attribute 09 is row + 1.
    EXPECT_EQ(codes(8, 9, 6), "52 C0 C4 C4 D9 57");
    EXPECT_EQ(cellattrs(8, 9, 6), "09 87 87 87 87 09");
    EXPECT_EQ(celltext(7, 9, 6), marks(7, 9, 6));  // the rows around are untouched
    EXPECT_EQ(celltext(9, 9, 6), marks(9, 9, 6));
}

TEST_F(kittest, panelseparators) {
    drawpanel(10, 5, 40, 15, 0x0B, 1);
    for (int row = 5; row <= 15; ++row) {
        SCOPED_TRACE(row);
        // Besides the two edges, lines run two rows below the top (5 + 2 = 7) and three above the
        // bottom (15 - 3 = 12).
        const bool line = row == 5 || row == 15 || row == 7 || row == 12;
        const char* ends = row == 5 ? "DA BF" : row == 15 ? "C0 D9" : line ? "C3 B4" : "B3 B3";
        EXPECT_EQ(codes(row, 10, 1) + " " + codes(row, 40, 1), ends);
        // Column 25 lies between the sides, so it shows the line itself or the blanked inside.
        EXPECT_EQ(codes(row, 25, 1), line ? "C4" : "20");
        EXPECT_EQ(celltext(row, 9, 1) + celltext(row, 41, 1), marks(row, 9, 1) + marks(row, 41, 1));
    }
    EXPECT_EQ(celltext(4, 10, 31), marks(4, 10, 31));
    EXPECT_EQ(celltext(16, 10, 31), marks(16, 10, 31));
}

TEST_F(kittest, doubleteehassingleline) {
    drawtee(2, 3, 6, 0x0E, 2);
    // The ends C7 and B6 join double sides to the single line C4. Codes 45 and 4B are the marks
    // 'E' and 'K' in columns 1 and 7, just outside the tee.
    EXPECT_EQ(codes(3, 1, 7), "45 C7 C4 C4 C4 B6 4B");
    EXPECT_EQ(cellattrs(3, 2, 5), "0E 0E 0E 0E 0E");
}

TEST_F(kittest, sidewaysscrolls) {
    struct sidecase {
        std::int16_t direction, count;
        int to;  // where the window's first column lands
    };
    // The window starts at column 10: right by 2 lands at 12, left by 3 at 7.
    for (const sidecase c : {sidecase{1, 2, 12}, sidecase{0, 3, 7}}) {
        SCOPED_TRACE(c.direction);
        markscreen();
        scrollwindow(c.direction, c.count, 10, 4, 19, 6, 0x4F);
        for (int row = 0; row < 25; ++row) {
            std::string expected = marks(row, 0, 80);
            // Only the ten destination cells change. Moving right by 2, columns 10 and 11 keep
            // their marks; moving left by 3, columns 17 to 19 do.
            if (row >= 4 && row <= 6) expected.replace(std::size_t(c.to), 10, marks(row, 10, 10));
            EXPECT_EQ(celltext(row, 0, 80), expected) << "row " << row;
            EXPECT_EQ(cellattrs(row, 0, 80), marksattrs(row))
                << "row " << row;  // the colour code is not used
        }
    }
}

TEST_F(kittest, verticalscrollsthroughthebios) {
    scrollwindow(2, 1, 10, 4, 19, 6, 0x1E);
    // Columns 9 and 20 border the window and must keep row 4's marks, while the ten cells between
    // them take those of row 5.
    EXPECT_EQ(celltext(4, 9, 12), marks(4, 9, 1) + marks(5, 10, 10) + marks(4, 20, 1));
    EXPECT_EQ(celltext(5, 10, 10), marks(6, 10, 10));
    EXPECT_EQ(celltext(6, 9, 12), marks(6, 9, 1) + std::string(10, ' ') + marks(6, 20, 1));
    // Column 9 is outside the window and keeps 07, the mark attribute of row 6; the freed cells
    // take the code's attribute.
    EXPECT_EQ(cellattrs(6, 9, 3), "07 1E 1E");
    EXPECT_EQ(cellattrs(4, 10, 1), "06");  // moved cells keep their attribute
    EXPECT_EQ(celltext(7, 10, 10), marks(7, 10, 10));

    // Marks the screen afresh so that the next expectations don't depend on the scroll before.
    markscreen();
    // Rows 0 and 1 move to 2 and 3, the former rows 2 and 3 drop out of the window, and row 4
    // below it stays.
    scrollwindow(3, 2, 0, 0, 79, 3, 0x0A);
    EXPECT_EQ(celltext(0, 0, 80) + celltext(1, 0, 80), std::string(160, ' '));
    EXPECT_EQ(celltext(2, 0, 80), marks(0, 0, 80));
    EXPECT_EQ(celltext(3, 0, 80), marks(1, 0, 80));
    EXPECT_EQ(cellattrs(0, 0, 1), "0A");
    EXPECT_EQ(celltext(4, 0, 80), marks(4, 0, 80));

    markscreen();
    scrollwindow(2, 0, 2, 2, 5, 3, 0x70);  // count 0 clears the window
    EXPECT_EQ(celltext(2, 1, 6), marks(2, 1, 1) + "    " + marks(2, 6, 1));
    EXPECT_EQ(celltext(3, 2, 4), "    ");
    EXPECT_EQ(cellattrs(3, 2, 4), "70 70 70 70");
    EXPECT_EQ(celltext(4, 2, 4), marks(4, 2, 4));
}

TEST(cursorshape, setsthebioscursortype) {
    // A bare reset is enough here, as the test looks at the machine's cursor fields and not at
    // screen contents.
    pc::resetmachine(pc::adapter::vga);
    setcursorshape(0, 13);
    EXPECT_EQ(pc::machine().cursorstart, 0);
    EXPECT_EQ(pc::machine().cursorend, 13);
}

}  // namespace
