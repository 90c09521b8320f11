// Frames as a terminal sees them: the writer's bytes fed to libvterm, the cells read back.
#include <gtest/gtest.h>

#include <vterm.h>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "platform/charset/cp437.h"
#include "platform/display/terminal/frame.h"
#include "platform/display/terminal/scaler.h"
#include "platform/display/terminal/textcells.h"
#include "platform/machine/machine.h"

namespace {

// Builds text and graphics screens in the machine's state, turns them into terminal bytes and
// checks what a terminal makes of them. A test fills video memory or a page, composes it into the
// frame `next`, and has the writer compare that with `shown`, the frame last sent, and give the
// bytes. This struct wraps libvterm, which takes those bytes in and answers with cells, colours
// and cursor. For a second frame to be checked, `shown` and the screen must both live on from the
// first, since the bytes then carry only differences. An object stays where it was constructed:
// libvterm holds its address for the callbacks.
struct screen {
    VTerm* vt;
    VTermScreen* vs;
    int damaged = 0;
    bool cursorvisible = true;
    int cursorshape = 0;

    // libvterm takes rows before columns, the other way round from this constructor and the
    // frame's resize.
    screen(int cols, int rows) {
        vt = vterm_new(rows, cols);
        // The frames hold characters beyond ASCII, such as U+2554, which arrive as several bytes
        // each; without UTF-8 mode they would not read back as one character.
        vterm_set_utf8(vt, 1);
        vs = vterm_obtain_screen(vt);
        // libvterm keeps the pointer to this table, not a copy, so it must outlive the
        // constructor. All screens can share it because the object concerned comes in through
        // `user`.
        static VTermScreenCallbacks callbacks{};
        callbacks.damage = [](VTermRect r, void* user) {
            // The rectangle's end row and column are exclusive, so a single cell gives 1 x 1.
            // Areas are added up, and a cell reported twice counts twice.
            static_cast<screen*>(user)->damaged +=
                (r.end_row - r.start_row) * (r.end_col - r.start_col);
            return 1;
        };
        callbacks.settermprop = [](VTermProp p, VTermValue* v, void* user) {
            screen* s = static_cast<screen*>(user);
            if (p == VTERM_PROP_CURSORVISIBLE) s->cursorvisible = v->boolean;
            if (p == VTERM_PROP_CURSORSHAPE) s->cursorshape = v->number;
            return 1;
        };
        // Registered before the reset below, so that the properties the reset sets already reach
        // the fields.
        vterm_screen_set_callbacks(vs, &callbacks, this);
        // Damage is reported cell by cell. A coarser merge would join distant cells into one
        // rectangle and the sum would no longer tell how many were written.
        vterm_screen_set_damage_merge(vs, VTERM_DAMAGE_CELL);
        vterm_screen_reset(vs, 1);
        // The reset itself reports the blank screen as damage, which is not to be counted.
        damaged = 0;
    }
    // The VTermScreen belongs to the VTerm and goes with it, so `vs` is not freed apart.
    ~screen() { vterm_free(vt); }

    // After the call `damaged` covers these bytes alone, while cells, cursor and attributes carry
    // on from earlier calls.
    void feed(const std::string& bytes) {
        damaged = 0;
        vterm_input_write(vt, bytes.data(), bytes.size());
        vterm_screen_flush_damage(vs);
    }
    // Arguments are column first, as in `put`; VTermPos wants the row first.
    VTermScreenCell cell(int col, int row) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(vs, VTermPos{row, col}, &c);
        return c;
    }
    VTermPos cursor() const {
        VTermPos p{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
        return p;
    }
};

// "rrggbb" of a colour the writer sent as RGB, "#n" of a palette colour.
std::string colour(const VTermColor& c) {
    char buf[16];
    // VTermColor is a union, so its kind has to be tested before either the index or the RGB parts
    // are read.
    if (VTERM_COLOR_IS_INDEXED(&c))
        std::snprintf(buf, sizeof buf, "#%d", c.indexed.idx);
    else
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.rgb.red, c.rgb.green, c.rgb.blue);
    return buf;
}

struct machinefixture : ::testing::Test {
    // The machine is one global object that outlives a test; the reset keeps one test's text, page
    // and cursor out of the next.
    void SetUp() override { pc::resetmachine(pc::adapter::vga); }
    int from = 0;  // the text row at the terminal's top, as the front-end keeps it

    // Writes a cell as a program writing straight to video memory would: 80 cells of 2 bytes make
    // a row of 160, character first and attribute second. Column 40 of row 12 lies 12 * 160 + 80 =
    // 2000 bytes past the start of the text.
    static void put(int col, int row, std::uint8_t ch, std::uint8_t attr) {
        std::uint8_t* p =
            &pc::machine().videomemory[0x18000 + static_cast<std::size_t>(row * 160 + col * 2)];
        p[0] = ch;
        p[1] = attr;
        // A compose that is not asked for the full screen goes by these marks, so a cell changed
        // without one could be missed.
        pc::machine().textrowdirty[static_cast<std::size_t>(row)] = true;
    }
};

using terminalframe = machinefixture;

TEST_F(terminalframe, textscreencentredwithexactcolours) {
    // Attribute 0x1E is foreground 14, yellow, on background 1, blue, with the blink bit clear.
    put(0, 0, 'A', 0x1E);
    // In 0x8C the top bit means blink, not a bright background: what is left is foreground 12,
    // light red, on background 0.
    put(1, 0, 0xC9, 0x8C);
    put(79, 24, 0x01, 0x70);
    pc::machine().cursorcol = 5;
    pc::machine().cursorrow = 3;
    pc::termframe next, shown;
    next.resize(100, 30);
    pc::composetext(pc::machine(), next, false, true, from);
    std::string out;
    pc::writeframe(next, shown, pc::colourdepth::direct, out);

    screen s(100, 30);
    s.feed(out);
    // The 80 x 25 text is centred in 100 x 30: (100 - 80) / 2 = 10 columns and (30 - 25) / 2 = 2
    // rows, rounded down, lie before it. So column 79 of row 24 is read at 89, 26, and the cursor
    // at 5, 3 is expected at 15, 5.
    VTermScreenCell a = s.cell(10, 2);
    EXPECT_EQ(a.chars[0], U'A');
    EXPECT_EQ(colour(a.fg), "ffff55");
    EXPECT_EQ(colour(a.bg), "0000aa");
    EXPECT_EQ(a.attrs.blink, 0u);
    VTermScreenCell corner = s.cell(11, 2);
    EXPECT_EQ(corner.chars[0], U'\u2554');
    EXPECT_EQ(colour(corner.fg), "ff5555");
    EXPECT_EQ(colour(corner.bg), "000000");
    EXPECT_EQ(corner.attrs.blink, 1u);
    VTermScreenCell face = s.cell(89, 26);
    EXPECT_EQ(face.chars[0], U'\u263A');
    EXPECT_EQ(colour(face.fg), "000000");
    EXPECT_EQ(colour(face.bg), "aaaaaa");
    // Blank screen and the border around it are painted black, not left to the theme.
    EXPECT_EQ(colour(s.cell(0, 0).bg), "000000");
    EXPECT_EQ(colour(s.cell(50, 15).bg), "000000");
    EXPECT_EQ(s.cursor().col, 15);
    EXPECT_EQ(s.cursor().row, 5);
    EXPECT_TRUE(s.cursorvisible);
    EXPECT_EQ(s.cursorshape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
}

TEST_F(terminalframe, palettesofsmallerterminals) {
    put(0, 0, 'A', 0x1E);  // yellow on blue
    // The 256-colour entries are 16 + 36r + 6g + b with levels 0 to 5: ffff5f is 5, 5, 1, giving
    // 227, and 0000af is 0, 0, 3, giving 19.
    struct {
        pc::colourdepth depth;
        const char* fg;
        const char* bg;
        int bold, reverse;
    } table[] = {
        {pc::colourdepth::palette256, "#227", "#19", 0, 0},     // cube entries ffff5f and 0000af
        {pc::colourdepth::ansi16, "#11", "#4", 0, 0},           // bright yellow, blue
        {pc::colourdepth::ansi8, "#3", "#4", 1, 0},             // yellow made bright by bold
        {pc::colourdepth::monochrome, nullptr, nullptr, 1, 1},  // no colours: bold and reverse
    };
    for (const auto& t : table) {
        // New frames and a new screen for each depth: with nothing shown yet, the whole page is
        // written in that depth's codes.
        pc::termframe next, shown;
        next.resize(80, 25);
        pc::composetext(pc::machine(), next, false, true, from);
        std::string out;
        pc::writeframe(next, shown, t.depth, out);
        screen s(80, 25);
        s.feed(out);
        VTermScreenCell a = s.cell(0, 0);
        // A plain cell away from the coloured one, to tell whether bold or reverse stayed switched
        // on after it.
        VTermScreenCell blank = s.cell(5, 5);
        int depth = static_cast<int>(t.depth);
        if (t.fg != nullptr) {
            EXPECT_EQ(colour(a.fg), t.fg) << depth;
            EXPECT_EQ(colour(a.bg), t.bg) << depth;
        }
        EXPECT_EQ(static_cast<int>(a.attrs.bold), t.bold) << depth;
        EXPECT_EQ(static_cast<int>(a.attrs.reverse), t.reverse) << depth;
        EXPECT_EQ(blank.attrs.bold, 0u) << depth << ": bold ends with the bright colour";
        EXPECT_EQ(blank.attrs.reverse, 0u)
            << depth << ": reverse ends with the coloured background";
    }
}

TEST_F(terminalframe, asecondframesendsonlythechangedcell) {
    put(3, 3, 'x', 0x07);
    pc::termframe next, shown;
    next.resize(80, 25);
    pc::composetext(pc::machine(), next, false, true, from);
    std::string out;
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    screen s(80, 25);
    s.feed(out);
    // Stands in for the front-end, which has dealt with the marked rows by now; what `put` marks
    // from here on is the second frame's change.
    pc::machine().textrowdirty.fill(false);

    out.clear();
    pc::composetext(pc::machine(), next, false, false, from);
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    EXPECT_EQ(out, "") << "nothing changed, nothing sent";

    put(40, 12, 'Q', 0x4F);
    pc::composetext(pc::machine(), next, false, false, from);
    // `out` was found empty just above, so it now holds the bytes of this one change.
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    s.feed(out);
    EXPECT_EQ(s.damaged, 1);
    EXPECT_LT(out.size(), 80u) << "bytes sent for one cell";
    EXPECT_EQ(s.cell(40, 12).chars[0], U'Q');
    EXPECT_EQ(colour(s.cell(40, 12).bg), "aa0000");
    EXPECT_EQ(s.cell(3, 3).chars[0], U'x');
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. Mode 2026 set with `h` holds back drawing until `l` ends it, which keeps a
    // half-written frame from showing.
    EXPECT_EQ(out.rfind("\x1b[?2026h", 0), 0u) << "synchronized output opens the frame";
    EXPECT_NE(out.find("\x1b[?2026l"), std::string::npos);
}

TEST_F(terminalframe, graphicspagewithhalfblocks) {
    pc::machinestate& m = pc::machine();
    m.graphics = true;
    m.geometry = {640, 480, 16, 2};
    m.pages[0].assign(640 * 480, 0);
    m.pages[1].assign(640 * 480, 0);
    m.visualpage = 0;
    // With 640 pixels over 80 cells, a cell covers 8 page pixels across. The stroke at 100 falls
    // in cell 12, read at column 22 after the margin of 10, and must survive though it fills one
    // pixel in eight.
    for (int y = 0; y < 480; ++y)
        m.pages[0][static_cast<std::size_t>(y) * 640 + 100] = 14;  // one pixel wide
    // 480 lines over 60 half cells make 8 lines each, so this block fills just the upper halves of
    // the first row. It starts at 200 / 8 = 25, column 35 on the terminal: red above, black below,
    // hence the upper half block.
    for (int y = 0; y < 8; ++y)
        for (int x = 200; x < 264; ++x) m.pages[0][static_cast<std::size_t>(y) * 640 + x] = 4;

    pc::termframe next, shown;
    next.resize(100, 30);
    pc::composepage(m, next, pc::cellshape::half);
    std::string out;
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    screen s(100, 30);
    s.feed(out);
    // 4:3 in a 100 x 30 terminal: 80 cells wide, 60 half-cell pixels high, from column 10.
    for (int row : {0, 15, 29}) {
        EXPECT_EQ(colour(s.cell(22, row).bg), "ffff55") << "the stroke at row " << row;
        EXPECT_EQ(colour(s.cell(21, row).bg), "000000");
    }
    VTermScreenCell top = s.cell(35, 0);
    EXPECT_EQ(top.chars[0], U'\u2580');
    EXPECT_EQ(colour(top.fg), "aa0000");
    EXPECT_EQ(colour(top.bg), "000000");
    EXPECT_FALSE(s.cursorvisible);

    // The other page shows once it is the visual one.
    m.pages[1][0] = 15;
    m.visualpage = 1;
    // The same `next` and `shown` are used again, so the writer must also blank what page 0 left
    // behind, such as the stroke at column 22.
    pc::composepage(m, next, pc::cellshape::half);
    out.clear();
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    s.feed(out);
    // The single white pixel at the page's corner takes the whole upper half of its cell.
    EXPECT_EQ(colour(s.cell(10, 0).fg), "ffffff");
    EXPECT_EQ(colour(s.cell(22, 0).bg), "000000");
}

// A word's last size over its trail: a red block of dense outlines with one yellow stroke,
// one pixel wide, through it. Every cell the stroke crosses must show yellow; none other may.
TEST_F(terminalframe, athinstrokewinsoveritstrail) {
    pc::machinestate& m = pc::machine();
    m.graphics = true;
    m.geometry = {640, 480, 16, 2};
    m.pages[0].assign(640 * 480, 0);
    m.visualpage = 0;
    // Lines on each third row and column make 5 pixels of 9 red, so the trail far outnumbers the
    // yellow stroke in a cell. Choosing the commonest colour would lose the stroke.
    for (int y = 96; y < 192; ++y)
        for (int x = 96; x < 544; ++x)
            m.pages[0][static_cast<std::size_t>(y) * 640 + x] = (y % 3 == 0 || x % 3 == 0) ? 4 : 0;
    for (int y = 96; y < 192; ++y) m.pages[0][static_cast<std::size_t>(y) * 640 + 301] = 14;
    for (int x = 96; x < 544; ++x) m.pages[0][static_cast<std::size_t>(150) * 640 + x] = 14;

    for (pc::cellshape shape : {pc::cellshape::whole, pc::cellshape::half, pc::cellshape::quadrants,
                                pc::cellshape::sextants, pc::cellshape::braille}) {
        pc::termframe next, shown;
        next.resize(100, 30);
        ASSERT_TRUE(pc::composepage(m, next, shape));
        std::string out;
        pc::writeframe(next, shown, pc::colourdepth::direct, out);
        screen s(100, 30);
        s.feed(out);
        // The picture is 80 x 30 cells from column 10: a cell is 8 x 16 page pixels.
        auto yellow = [&](int col, int row) {
            VTermScreenCell c = s.cell(col, row);
            // A foreground colour is seen only where the glyph has ink; on a blank cell a yellow
            // foreground shows nothing and must not count.
            bool inked = c.chars[0] != 0 && c.chars[0] != U' ';
            return (inked && colour(c.fg) == "ffff55") || colour(c.bg) == "ffff55";
        };
        int shapeindex = static_cast<int>(shape);
        // At 16 lines to a cell the block spans rows 6 to 11. The upright stroke is in column 10 +
        // 37 = 47 and the level one in row 150 / 16 = 9, which is why the check at column 35
        // leaves that row out.
        for (int row = 96 / 16; row < 192 / 16; ++row) {
            EXPECT_TRUE(yellow(10 + 301 / 8, row))
                << "the upright stroke, row " << row << ", shape " << shapeindex;
            EXPECT_FALSE(yellow(10 + 200 / 8, row) && row != 150 / 16)
                << "yellow away from the strokes, shape " << shapeindex;
        }
        for (int col = 10 + 96 / 8; col < 10 + 544 / 8; ++col)
            EXPECT_TRUE(yellow(col, 150 / 16))
                << "the level stroke, column " << col << ", shape " << shapeindex;
        EXPECT_EQ(colour(s.cell(10 + 200 / 8, 7).bg), "aa0000")
            << "the trail around the stroke stays red";
    }
}

// The text of a terminal's screen, row by row.
std::string screentext(const screen& s, int cols, int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        // An untouched cell holds character 0 and is read as a space, so that words stay apart.
        // The cast keeps one byte, which suits the ASCII messages searched for here.
        for (int col = 0; col < cols; ++col)
            text += static_cast<char>(s.cell(col, row).chars[0] ? s.cell(col, row).chars[0] : ' ');
        text += '\n';
    }
    return text;
}

// A row counts as holding something if it has a visible character or a blank on a coloured
// background; a NUL on black does not count, nor does the cursor. The rows needed run from the
// first such row to the last: 1 to 23 makes 23, which fits 23 terminal rows from row 1 but not 22.
TEST_F(terminalframe, textscreenshownwhentherowsthatholdanythingfit) {
    // 'F' on the first row that holds anything, 'L' on the last; one more cell, and the cursor.
    struct {
        const char* what;
        int termrows, first, last;
        int extrarow;  // -1: none
        std::uint8_t ch, attr;
        int cursorrow;
        int from;    // the screen row at the terminal's top; -1: the request to enlarge
        int needed;  // the rows it names
    } table[] = {
        {"last row blank, 24 rows", 24, 1, 23, -1, 0, 0, 5, 0, 0},
        {"first and last rows blank, 23 rows", 23, 1, 23, -1, 0, 0, 5, 1, 0},
        {"first row blank and a character on the last, 24 rows", 24, 1, 24, -1, 0, 0, 5, 1, 0},
        {"a NUL character is blank", 24, 0, 23, 24, 0, 0x0F, 5, 0, 0},
        {"rows 2 to 22 in 21 rows", 21, 2, 22, -1, 0, 0, 5, 2, 0},
        {"all rows hold something", 24, 0, 24, -1, 0, 0, 5, -1, 25},
        {"a coloured blank on the last row", 23, 1, 22, 24, ' ', 0x17, 5, -1, 24},
        {"the cursor idle on a blank first row is left off with it", 23, 1, 23, -1, 0, 0, 0, 1, 0},
        {"22 rows for 23", 22, 1, 23, -1, 0, 0, 5, -1, 23},
    };
    // The machine starts afresh for each case, but `from` keeps the last case's value, so the
    // composer has to work it out anew and not rely on finding 0.
    for (const auto& t : table) {
        pc::resetmachine(pc::adapter::vga);
        put(0, t.first, 'F', 0x07);
        put(0, t.last, 'L', 0x07);
        if (t.extrarow >= 0) put(40, t.extrarow, t.ch, t.attr);
        pc::machine().cursorcol = 3;
        pc::machine().cursorrow = t.cursorrow;
        pc::termframe next, shown;
        next.resize(80, t.termrows);
        // The result tells whether the text fitted. When it is false the frame is still to be
        // written, as it then holds the request to enlarge.
        EXPECT_EQ(pc::composetext(pc::machine(), next, false, true, from), t.from >= 0) << t.what;
        std::string out;
        pc::writeframe(next, shown, pc::colourdepth::direct, out);
        screen s(80, t.termrows);
        s.feed(out);
        std::string text = screentext(s, 80, t.termrows);
        if (t.from >= 0) {
            EXPECT_EQ(from, t.from) << t.what;
            EXPECT_EQ(s.cell(0, t.first - t.from).chars[0], U'F') << t.what << "\n" << text;
            EXPECT_EQ(s.cell(0, t.last - t.from).chars[0], U'L') << t.what << "\n" << text;
            // A cursor above the first row shown has no place on the terminal and must be hidden,
            // as with cursor row 0 when the view starts at row 1.
            if (t.cursorrow >= t.from) {
                EXPECT_TRUE(s.cursorvisible) << t.what;
                EXPECT_EQ(s.cursor().row, t.cursorrow - t.from) << t.what;
            } else {
                EXPECT_FALSE(s.cursorvisible)
                    << t.what << ": the cursor's row is not on the terminal";
            }
        } else {
            EXPECT_NE(text.find("Please enlarge the terminal"), std::string::npos) << t.what << "\n"
                                                                                   << text;
            // The height named is that of the rows in use, not always 25: a coloured blank on row
            // 24 with the first character on row 1 asks for 24.
            EXPECT_NE(text.find("at least 80 x " + std::to_string(t.needed) + " cells"),
                      std::string::npos)
                << t.what << "\n"
                << text;
            EXPECT_NE(text.find("Ctrl+C leaves"), std::string::npos) << t.what << "\n" << text;
        }
    }
}

// The rows shown move when what the screen holds does: every row is written again, not only
// the one that changed.
TEST_F(terminalframe, therowsshownmovewiththescreen) {
    // Rows 2 to 23 fit 23 terminal rows only if the view starts at row 1 or 2; the least shift, 1,
    // is expected, which puts the 'F' of row 2 on terminal row 1.
    put(0, 2, 'F', 0x07);
    put(0, 23, 'L', 0x07);
    pc::machine().cursorrow = 5;
    pc::termframe next, shown;
    next.resize(80, 23);
    screen s(80, 23);
    std::string out;
    ASSERT_TRUE(pc::composetext(pc::machine(), next, false, true, from));
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    s.feed(out);
    EXPECT_EQ(s.cell(0, 1).chars[0], U'F');
    pc::machine().textrowdirty.fill(false);

    // With 'L' gone only row 2 holds anything, so the view can go back to row 0. Each row then has
    // a new place, though only one is marked.
    put(0, 23, ' ', 0x07);  // only row 23 is marked
    out.clear();
    ASSERT_TRUE(pc::composetext(pc::machine(), next, false, false, from));
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    s.feed(out);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(s.cell(0, 2).chars[0], U'F') << screentext(s, 80, 23);
    // The place 'F' had before must be overwritten too, or it would be seen twice.
    EXPECT_NE(s.cell(0, 1).chars[0], U'F') << screentext(s, 80, 23);
}

TEST_F(terminalframe, twocolourpageisblackandwhite) {
    pc::machinestate& m = pc::machine();
    m.graphics = true;
    m.geometry = {640, 200, 2, 1};
    // Value 1 would be blue on a 16-colour page; on a page of two colours it must come out white.
    m.pages[0].assign(640 * 200, 1);
    m.visualpage = 0;
    pc::termframe next, shown;
    next.resize(80, 30);
    pc::composepage(m, next, pc::cellshape::half);
    std::string out;
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    screen s(80, 30);
    s.feed(out);
    EXPECT_EQ(colour(s.cell(40, 15).bg), "ffffff");
}

TEST_F(terminalframe, asciirendering) {
    put(0, 0, 0xC9, 0x07);
    put(1, 0, 0xCD, 0x07);
    put(2, 0, 0xB3, 0x07);
    put(3, 0, 0xB1, 0x07);
    pc::termframe next;
    next.resize(80, 25);
    pc::composetext(pc::machine(), next, true, true, from);
    std::string row;
    for (int c = 0; c < 4; ++c) row += static_cast<char>(next.at(c, 0).glyph);
    EXPECT_EQ(row, "+=|#");
}

// The request's words, lower case, its punctuation left off ("(It" is "it"); sizes' numbers
// apart, in numbers.
std::set<std::string> requestwords(const std::string& text, std::string& reading) {
    // Besides the set of words, `reading` gets the text with single spaces between its tokens, so
    // a phrase is found even where it wraps from one row to the next.
    std::set<std::string> words;
    std::istringstream in(text);
    std::string token;
    reading.clear();
    while (in >> token) {
        reading += (reading.empty() ? "" : " ") + token;
        std::string word;
        for (char c : token)
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '+')
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Tokens that start with a digit are left out since the sizes differ from one terminal to
        // another; callers look for those in `reading`.
        if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0]))) words.insert(word);
    }
    return words;
}

// However small the terminal, all of the request shows: the size needed, the size now and how
// to leave, in whole words (a shorter wording only leaves words out).
TEST_F(terminalframe, therequesttoenlargeshowswhole) {
    pc::termframe roomy, was;
    roomy.resize(100, 30);
    pc::composetoosmall(roomy, 80, 25);
    std::string out;
    pc::writeframe(roomy, was, pc::colourdepth::direct, out);
    screen big(100, 30);
    big.feed(out);
    std::string reading;
    // The wording with room to spare is the reference: a smaller terminal may use fewer of these
    // words, but a word cut at an edge would not be among them.
    const std::set<std::string> vocabulary = requestwords(screentext(big, 100, 30), reading);
    ASSERT_NE(reading.find("Please enlarge the terminal"), std::string::npos) << reading;

    // Text on the first and last rows makes all 25 needed, so that each request has to name 80 x
    // 25.
    put(0, 0, 'F', 0x07);
    put(0, 24, 'L', 0x07);
    for (auto [cols, rows] : {std::pair{79, 24},
                              {60, 20},
                              {40, 8},
                              {30, 5},
                              {24, 4},
                              {20, 5},
                              {20, 4},
                              {16, 4},
                              {12, 5}}) {
        pc::termframe next, shown;
        next.resize(cols, rows);
        EXPECT_FALSE(pc::composetext(pc::machine(), next, false, true, from));
        out.clear();
        pc::writeframe(next, shown, pc::colourdepth::direct, out);
        screen s(cols, rows);
        s.feed(out);
        const std::string text = screentext(s, cols, rows);
        const std::string size = std::to_string(cols) + " x " + std::to_string(rows);
        // This call also refills `reading` for the present size, which the checks after the loop
        // depend on.
        for (const std::string& word : requestwords(text, reading))
            EXPECT_TRUE(vocabulary.count(word)) << size << ": \"" << word << "\" is cut\n" << text;
        EXPECT_NE(reading.find("80 x 25"), std::string::npos) << size << ": the size needed\n"
                                                              << text;
        EXPECT_NE(reading.find(size), std::string::npos) << size << ": the size now\n" << text;
        EXPECT_NE(reading.find("Ctrl+C"), std::string::npos) << size << ": how to leave\n" << text;
    }
}

TEST_F(terminalframe, smallterminalsgetarequestandnocrash) {
    // One row in use would fit the 20 rows here; it is the width of 60 that falls short, so the
    // request names 80 x 1.
    put(0, 0, 'A', 0x07);
    pc::termframe next, shown;
    next.resize(60, 20);
    pc::composetext(pc::machine(), next, false, true, from);
    std::string out;
    pc::writeframe(next, shown, pc::colourdepth::direct, out);
    screen s(60, 20);
    s.feed(out);
    const std::string text = screentext(s, 60, 20);
    EXPECT_NE(text.find("Please enlarge the terminal"), std::string::npos);
    EXPECT_NE(text.find("at least 80 x 1 cells"), std::string::npos)
        << "the one row that holds anything";
    EXPECT_NE(text.find("Ctrl+C leaves"), std::string::npos);
    EXPECT_FALSE(s.cursorvisible);

    pc::machine().graphics = true;
    pc::machine().geometry = {640, 480, 16, 2};
    pc::machine().pages[0].assign(640 * 480, 3);
    // Sizes with no cells, with one cell, and wide but one row high, where dividing by the size or
    // placing a centred picture is most delicate. Both composers run on each, whatever the
    // machine's mode.
    for (auto [c, r] : {std::pair{1, 1}, {0, 0}, {7, 2}, {200, 1}}) {
        pc::termframe tiny, was;
        tiny.resize(c, r);
        pc::composepage(pc::machine(), tiny, pc::cellshape::quadrants);
        pc::composetext(pc::machine(), tiny, false, true, from);
        out.clear();
        pc::writeframe(tiny, was, pc::colourdepth::ansi16, out);
        // After a write `shown` has taken on the new frame's size, even when that is zero.
        EXPECT_EQ(was.cols, c);
    }
}

}  // namespace
