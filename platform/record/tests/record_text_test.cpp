// The text screen as the recording draws it: cells of 8 x 16 in their place, the attribute's
// colours (the monochrome display's own rules in mode 7), and the cursor's scan lines.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "platform/machine/machine.h"
#include "platform/record/textpicture.h"

namespace {

using namespace pc;

// This character sets every pixel of its cell, so the cell shows the foreground alone, as a space
// shows the background alone.
constexpr std::uint8_t fullblock = 0xDB;

// Character and attribute are neighbouring bytes, 80 cells to a row: column 10 of row 5 is at
// offset (5 * 80 + 10) * 2 = 820. Call it after resetmachine, since it writes into the memory of
// the machine as it then stands.
void putcell(int col, int row, std::uint8_t ch, std::uint8_t attr) {
    std::uint8_t* cell =
        videoaddress(mkfp(textsegment(), std::uint16_t((row * textcols + col) * 2)));
    cell[0] = ch;
    cell[1] = attr;
}

// One cell of the picture as 16 lines of colour numbers in hexadecimal.
std::string celldump(const textpicture& p, int col, int row) {
    std::string out;
    // The picture has one byte per pixel, row after row: cell (10, 5) begins at 5 * 16 * 640 + 10
    // * 8 = 51280. The mask keeps the index within the sixteen digits.
    for (int line = 0; line < 16; ++line) {
        for (int x = 0; x < 8; ++x)
            out += "0123456789abcdef"[p[(row * 16 + line) * textpicturewidth + col * 8 + x] & 15];
        out += '\n';
    }
    return out;
}

// Builds expected text in celldump's format: count lines of eight equal digits.
std::string lines(char color, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(8, color) + "\n";
    return out;
}

// fg and bg are the hexadecimal digits that celldump prints, not colour numbers.
struct attrcase {
    const char* name;
    adapter fitted;  // colour text mode 3, or monochrome mode 7
    std::uint8_t attr;
    char fg, bg;
    bool underline;
};
// GoogleTest finds this by argument type and prints the case's name in its messages instead of raw
// bytes.
void PrintTo(const attrcase& c, std::ostream* os) { *os << c.name; }

class textattribute : public ::testing::TestWithParam<attrcase> {};

// An underline is in the foreground colour, so it cannot be told from a full block; only the blank
// cell shows it, as 15 background lines and one foreground line.
TEST_P(textattribute, blockandblankshowforegroundandbackground) {
    const attrcase& c = GetParam();
    resetmachine(c.fitted);
    machine().cursorstart = 0x20;  // no cursor in the way
    putcell(10, 5, fullblock, c.attr);
    putcell(11, 5, ' ', c.attr);
    textpicture picture{};
    const screenimage image = drawtextscreen(picture);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 400);
    EXPECT_EQ(image.colors, 16);
    const std::string block = lines(c.fg, 16);
    const std::string blank = c.underline ? lines(c.bg, 15) + lines(c.fg, 1) : lines(c.bg, 16);
    EXPECT_EQ(celldump(picture, 10, 5), block) << c.name;
    EXPECT_EQ(celldump(picture, 11, 5), blank) << c.name;
}

// In the colour cases the low digit is the foreground and bits 4 to 6 the background, so 1Eh and
// 9Eh, which differ only in bit 7, expect the same picture. The monochrome cases expect only 0, 7
// and f.
INSTANTIATE_TEST_SUITE_P(
    attributes, textattribute,
    ::testing::Values(attrcase{"yellow on blue", adapter::vga, 0x1E, 'e', '1', false},
                      attrcase{"blinking: drawn with the text on", adapter::vga, 0x9E, 'e', '1',
                               false},
                      attrcase{"white on red", adapter::ega, 0x4F, 'f', '4', false},
                      attrcase{"mono normal", adapter::mda, 0x07, '7', '0', false},
                      attrcase{"mono bright", adapter::mda, 0x0F, 'f', '0', false},
                      attrcase{"mono reverse", adapter::mda, 0x70, '0', '7', false},
                      attrcase{"mono underline", adapter::mda, 0x01, '7', '0', true},
                      attrcase{"mono invisible", adapter::mda, 0x00, '0', '0', false}),
    [](const ::testing::TestParamInfo<attrcase>& info) {
        // Test names may not hold spaces or punctuation, so "mono normal" becomes "mononormal".
        // Case names must still differ once these are dropped.
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(textpicture, cornercellsstandattheedgesofthepicture) {
    resetmachine(adapter::vga);
    machine().cursorstart = 0x20;
    putcell(0, 0, fullblock, 0x0C);
    putcell(79, 24, fullblock, 0x0A);
    textpicture picture{};
    drawtextscreen(picture);
    EXPECT_EQ(celldump(picture, 0, 0), lines('c', 16));
    EXPECT_EQ(celldump(picture, 79, 24), lines('a', 16));
    EXPECT_EQ(celldump(picture, 78, 24), lines('0', 16));  // a blank in 07h: black behind grey
    EXPECT_EQ(picture[399 * 640 + 639], 10);
}

struct cursorcase {
    const char* name;
    std::uint8_t start, end;
    int first, last;  // cell lines drawn in the cursor's colour; first > last: none
};
void PrintTo(const cursorcase& c, std::ostream* os) { *os << c.name; }

class textcursor : public ::testing::TestWithParam<cursorcase> {};

// The cell is a blank with a black background, so each line of e in the dump can come only from
// the cursor.
TEST_P(textcursor, scanlines) {
    const cursorcase& c = GetParam();
    resetmachine(adapter::vga);
    putcell(5, 3, ' ', 0x0E);
    machine().cursorcol = 5;
    machine().cursorrow = 3;
    machine().cursorstart = c.start;
    machine().cursorend = c.end;
    textpicture picture{};
    drawtextscreen(picture);
    std::string expected;
    // With first above last no line qualifies, and the cell is expected to stay black.
    for (int line = 0; line < 16; ++line)
        expected += std::string(8, line >= c.first && line <= c.last ? 'e' : '0') + "\n";
    EXPECT_EQ(celldump(picture, 5, 3), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(cursors, textcursor,
                         ::testing::Values(cursorcase{"the CGA underline, doubled", 6, 7, 12, 15},
                                           cursorcase{"a block of the 16-line cell", 0, 15, 0, 15},
                                           cursorcase{"the EGA underline", 13, 14, 13, 14},
                                           cursorcase{"hidden by bit 5", 0x26, 7, 1, 0},
                                           cursorcase{"start below end: hidden", 9, 3, 1, 0}),
                         [](const ::testing::TestParamInfo<cursorcase>& info) {
                             // Leaves letters and digits only, as for the attribute cases.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
