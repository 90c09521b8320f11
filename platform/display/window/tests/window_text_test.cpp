// The text screen as the window draws it: the built-in font, colours, blinking and the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/charset/pcfont.h"
#include "platform/display/window/palette.h"
#include "platform/display/window/text.h"

namespace {

constexpr std::uint32_t black = 0xFF000000, blue = 0xFF0000AA, brown = 0xFFAA5500,
                        grey = 0xFFAAAAAA, lightred = 0xFFFF5555, yellow = 0xFFFFFF55,
                        white = 0xFFFFFFFF;

// A glyph as rows of '#' and '.'.
std::string picture(const std::array<std::uint8_t, 16>& g) {
    std::string s;
    for (std::uint8_t row : g) {
        for (int x = 0; x < 8; ++x) s += row & (0x80 >> x) ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(windowfont, glyphsfollowcodepage437) {
    const auto& f = pc::windowfont;
    std::array<std::uint8_t, 16> blank{}, full;
    full.fill(0xFF);
    EXPECT_EQ(picture(f[0]), picture(blank));
    EXPECT_EQ(picture(f[32]), picture(blank));
    EXPECT_EQ(picture(f[255]), picture(blank));
    EXPECT_EQ(picture(f[219]), picture(full)) << "219 is the full block";
    // 196 (─): blank but for one or two whole rows; 179 (│): the same bits in every row.
    int fullrows = static_cast<int>(std::count(f[196].begin(), f[196].end(), 0xFF));
    int emptyrows = static_cast<int>(std::count(f[196].begin(), f[196].end(), 0x00));
    EXPECT_TRUE(fullrows >= 1 && fullrows + emptyrows == 16) << picture(f[196]);
    EXPECT_TRUE(f[179][0] != 0 && std::all_of(f[179].begin(), f[179].end(),
                                              [&](std::uint8_t r) { return r == f[179][0]; }))
        << picture(f[179]);
    // 220 (▄) is the lower half, 223 (▀) the upper half.
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(f[220][row], row < 8 ? 0x00 : 0xFF) << "row " << row;
        EXPECT_EQ(f[223][row], row < 8 ? 0xFF : 0x00) << "row " << row;
    }
    // Every other printable code has a glyph of its own: the card suits, Greek, accents.
    for (int code : {1, 3, 6, 65, 97, 130, 224, 228, 234, 236})
        EXPECT_NE(picture(f[code]), picture(blank)) << "code " << code;
    EXPECT_NE(picture(f['A']), picture(f['a']));
    EXPECT_NE(picture(f[3]), picture(f[4])) << "heart and diamond";
}

struct screen {
    std::array<std::uint8_t, 4000> cells{};
    std::vector<std::uint32_t> pixels =
        std::vector<std::uint32_t>(pc::textwidth * pc::textheight, 0);
    pc::textmemo memo;
    pc::textview view;

    screen() {
        for (int i = 0; i < 2000; ++i) {
            cells[i * 2] = ' ';
            cells[i * 2 + 1] = 0x07;
        }
        view.cells = cells.data();
        view.cursor = pc::cursorshape(6, 7);
        view.cursorcol = 79;
        view.cursorrow = 24;
    }
    void put(int col, int row, char ch, std::uint8_t attr) {
        cells[(row * 80 + col) * 2] = static_cast<std::uint8_t>(ch);
        cells[(row * 80 + col) * 2 + 1] = attr;
    }
    std::uint32_t at(int col, int row, int x, int line) const {
        return pixels[(row * 16 + line) * pc::textwidth + col * 8 + x];
    }
    // The cell as rows of characters: '#' for fg, '.' for bg, '?' for anything else.
    std::string cell(int col, int row, std::uint32_t fg, std::uint32_t bg) const {
        std::string s;
        for (int line = 0; line < 16; ++line) {
            for (int x = 0; x < 8; ++x) {
                std::uint32_t p = at(col, row, x, line);
                s += p == fg ? '#' : p == bg ? '.' : '?';
            }
            s += '\n';
        }
        return s;
    }
    bool draw() { return !(lastchange = pc::drawtext(view, memo, pixels.data())).empty(); }
    pc::area lastchange;
};

std::string glyphpicture(unsigned char ch) { return picture(pc::windowfont[ch]); }

TEST(windowtext, cellsshowglyphsintheircolours) {
    screen s;
    s.put(2, 1, 'C', 0x1E);  // yellow on blue
    s.put(3, 1, 'K', 0x0C);  // light red on black
    s.put(4, 1, 'x', 0x06);  // brown on black
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(s.cell(2, 1, yellow, blue), glyphpicture('C'));
    EXPECT_EQ(s.cell(3, 1, lightred, black), glyphpicture('K'));
    EXPECT_EQ(s.cell(4, 1, brown, black), glyphpicture('x'));
    EXPECT_EQ(s.cell(5, 1, grey, black), glyphpicture(' '));
    // The background takes bits 4 to 6: 7Fh is white on light grey.
    s.put(6, 1, 'O', 0x7F);
    s.draw();
    EXPECT_EQ(s.cell(6, 1, white, grey), glyphpicture('O'));
}

TEST(windowtext, onlychangedcellsaredrawnagain) {
    screen s;
    s.put(0, 0, 'A', 0x07);
    ASSERT_TRUE(s.draw());
    EXPECT_FALSE(s.draw()) << "nothing changed";
    // A mark in a cell that did not change stays; the changed cell is drawn.
    s.pixels[0] = 0x12345678;
    s.put(10, 5, 'B', 0x0E);
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(s.lastchange, (pc::area{80, 80, 88, 96})) << "the pixels of cell 10,5";
    EXPECT_EQ(s.pixels[0], 0x12345678u);
    EXPECT_EQ(s.cell(10, 5, yellow, black), glyphpicture('B'));
    s.memo.forget();
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(s.cell(0, 0, grey, black), glyphpicture('A')) << "forget draws everything";
}

TEST(windowtext, blinkbithidestheforegroundintheoffphase) {
    screen s;
    s.put(1, 0, 'Z', 0x8C);
    s.view.phase = {true, true};
    s.draw();
    EXPECT_EQ(s.cell(1, 0, lightred, black), glyphpicture('Z'));
    s.view.phase = {true, false};
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(s.cell(1, 0, lightred, black), glyphpicture(' '));
    EXPECT_TRUE(pc::anyblinking(s.cells.data()));
    s.put(1, 0, 'Z', 0x0C);
    EXPECT_FALSE(pc::anyblinking(s.cells.data()));
}

TEST(windowtext, cursorcoversitsscanlinesintheforegroundcolour) {
    screen s;
    s.put(3, 2, 'a', 0x0E);
    s.view.cursorcol = 3;
    s.view.cursorrow = 2;
    s.view.phase = {true, true};
    s.draw();
    std::string expected = glyphpicture('a');
    for (int line = 12; line <= 15; ++line) expected.replace(line * 9, 8, "########");
    EXPECT_EQ(s.cell(3, 2, yellow, black), expected);
    s.view.phase = {false, true};
    ASSERT_TRUE(s.draw()) << "the cursor's off phase redraws its cell";
    EXPECT_EQ(s.cell(3, 2, yellow, black), glyphpicture('a'));
    // Moving the cursor redraws the cell it left and the one it reached.
    s.view.phase = {true, true};
    s.draw();
    s.view.cursorcol = 4;
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(s.cell(3, 2, yellow, black), glyphpicture('a'));
    EXPECT_EQ(s.at(4, 2, 0, 13), grey);
}

TEST(windowtext, monochromeattributes) {
    screen s;
    s.view.monochrome = true;
    s.put(0, 0, 'R', 0x70);  // reverse video
    s.put(1, 0, 'U', 0x01);  // underlined
    s.put(2, 0, 'B', 0x0F);  // bright
    s.put(3, 0, 'H', 0x00);  // nothing shown
    s.draw();
    EXPECT_EQ(s.cell(0, 0, black, grey), glyphpicture('R'));
    std::string underlined = glyphpicture('U');
    underlined.replace(14 * 9, 8, "########");
    EXPECT_EQ(s.cell(1, 0, grey, black), underlined);
    EXPECT_EQ(s.cell(2, 0, white, black), glyphpicture('B'));
    EXPECT_EQ(s.cell(3, 0, grey, black), glyphpicture(' '));
}

TEST(windowtext, cursorshapes) {
    struct {
        int start, end;
        pc::cursorlines expected;
    } cases[] = {
        {6, 7, {true, 12, 15}},    // the colour adapter's underline, on a 16-line cell
        {0, 7, {true, 0, 15}},     // full block
        {13, 14, {true, 13, 14}},  // already in 16-line terms
        {14, 31, {true, 14, 15}},  // the end is cut at the cell
        {0x20, 7, {}},             // bit 5 hides the cursor
        {0x26, 7, {}},
        {8, 7, {}},  // start below the end
        {16, 20, {}},
    };
    for (const auto& c : cases) {
        pc::cursorlines l =
            pc::cursorshape(static_cast<std::uint8_t>(c.start), static_cast<std::uint8_t>(c.end));
        EXPECT_EQ(l, c.expected) << c.start << "," << c.end << " gave " << l.shown << " " << l.first
                                 << ".." << l.last;
    }
}

TEST(windowtext, blinkratesofthepc) {
    // Cursor: 8 frames of 60 Hz on, 8 off; text: 16 on, 16 off.
    struct {
        std::uint64_t ms;
        bool cursor, text;
    } cases[] = {
        {0, true, true},    {133, true, true},   {134, false, true},
        {267, true, false}, {400, false, false}, {534, true, true},
    };
    for (const auto& c : cases) {
        pc::blinkphase p = pc::blinkat(c.ms);
        EXPECT_EQ(p.cursoron, c.cursor) << c.ms << " ms";
        EXPECT_EQ(p.texton, c.text) << c.ms << " ms";
    }
    // The next change is exactly where the phase changes, never later.
    for (std::uint64_t ms = 0; ms < 2000; ms += 7) {
        std::uint64_t next = pc::nextblinkchange(ms);
        ASSERT_GT(next, ms);
        EXPECT_LE(next - ms, 134u);
        EXPECT_EQ(pc::blinkat(next - 1), pc::blinkat(ms)) << ms;
        EXPECT_NE(pc::blinkat(next), pc::blinkat(ms)) << ms;
    }
}

TEST(windowpalette, pagecolours) {
    const std::uint8_t page[] = {0, 1, 6, 14, 15, 0x1E, 0x83};
    std::uint32_t out[7];
    pc::pagepixels(page, 7, 16, out);
    const std::uint32_t sixteen[] = {black, blue, brown, yellow, white, yellow, 0xFF00AAAA};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], sixteen[i]) << "index " << int(page[i]);
    pc::pagepixels(page, 7, 2, out);
    const std::uint32_t two[] = {black, white, black, black, white, black, white};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(out[i], two[i]) << "index " << int(page[i]) << " in two colours";
}

}  // namespace
