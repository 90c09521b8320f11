// Choices the terminal display makes: the shrunk page, the picture size, the cursor shape and
// the colour depth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/display/terminal/capabilities.h"
#include "platform/display/terminal/cellglyphs.h"
#include "platform/display/terminal/colour.h"
#include "platform/display/terminal/scaler.h"
#include "platform/display/terminal/textcells.h"
#include "platform/machine/machine.h"
#include "platform/machine/pagebox.h"
#include "platform/machine/videobios.h"

namespace {

// Rows of a small page as digits/letters (0-9, a-f), '.' for black.
std::vector<std::uint8_t> page(const std::vector<std::string>& rows) {
    // Rows are joined without a separator, so the width is lost here and each row of a page must
    // have the same length. A letter counts on from 10: 'e' gives 'e' - 'a' + 10 = 14.
    std::vector<std::uint8_t> p;
    for (const std::string& r : rows)
        for (char c : r)
            p.push_back(c == '.' ? 0
                                 : static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
    return p;
}

// The reverse of page(): cuts the pixels into rows of w. The size must be a multiple of w, or the
// last row would read past the end, and pixels must be below 16 to index the digits. Black comes
// back as '.', never '0', so expected rows have to be written with dots.
std::vector<std::string> picture(const std::vector<std::uint8_t>& p, int w) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < p.size(); i += static_cast<std::size_t>(w)) {
        std::string r;
        for (int x = 0; x < w; ++x) r += p[i + x] == 0 ? '.' : "0123456789abcdef"[p[i + x]];
        rows.push_back(r);
    }
    return rows;
}

// Pages in these tables are small: a thin stroke in colour 14 or e over a larger shadow.
TEST(terminalcompose, shrinkingkeepstherarestcolour) {
    // In the second case the page holds 13 pixels of 4 and one of e. The top left block is three
    // 4s and the e, and the rarer e takes it; the bottom right block is two 4s and two black
    // pixels, and black gives way to 4.
    struct {
        const char* what;
        std::vector<std::string> in;
        std::vector<std::string> out;
    } table[] = {
        {"a one-pixel line in each block survives", {"1...", "1...", "...2", "...2"}, {"1.", ".2"}},
        {"a thin stroke wins over the shadow that covers more of its block",
         {"4444", "4e44", "4444", "44.."},
         {"e4", "44"}},
        {"a single pixel in a black block", {"....", ".e..", "....", "...."}, {"e.", ".."}},
        {"enlarging repeats pixels", {"1.", ".2"}, {"11..", "11..", "..22", "..22"}},
    };
    // Both sizes come from the strings themselves, so a new row of the table needs no numbers,
    // only rows of equal length. The same call shrinks or enlarges depending on which of the two
    // pictures is larger.
    for (const auto& t : table) {
        std::vector<std::uint8_t> in = page(t.in);
        int w = static_cast<int>(t.in[0].size()), h = static_cast<int>(t.in.size());
        int ow = static_cast<int>(t.out[0].size()), oh = static_cast<int>(t.out.size());
        std::vector<std::uint8_t> out(static_cast<std::size_t>(ow * oh));
        pc::scalepage(in.data(), w, h, out.data(), ow, oh);
        EXPECT_EQ(picture(out, ow), t.out) << t.what;
    }
}

// Only the ranking that scalepage returns is looked at here; the 2 x 2 picture is just somewhere
// for it to write. A higher rank wins a block.
TEST(terminalcompose, coloursrankbyrarity) {
    std::vector<std::uint8_t> in = page({"44444444", "4444eeee", "........", "99999999"});
    std::vector<std::uint8_t> out(4);
    pc::colourrank rank = pc::scalepage(in.data(), 8, 4, out.data(), 2, 2);
    // Black covers 8 pixels, exactly as many as colour 9, so by rarity alone it would tie with it.
    // It has to rank below whatever else is drawn.
    EXPECT_EQ(rank[0], 0) << "black is always last";
    EXPECT_GT(rank[14], rank[9]) << "4 pixels of e over 8 of 9";
    EXPECT_GT(rank[9], rank[4]) << "8 of 9 over 12 of 4";
    EXPECT_GT(rank[4], rank[1]) << "any colour on the page over one that is absent";
}

// A cell's pixels as a string row by row ("e4/44/.." for sextants), its glyph and colours.
TEST(terminalcompose, cellsinkandpaper) {
    // Pixels are numbered row by row from the top left, and pixel i gives bit i of the sextant
    // mask. In "44/e4/e." the ink is at pixels 2 and 4, so the mask is 4 + 16 = 20 and the glyph
    // U+1FB00 + 19 = U+1FB13. Braille numbers its dots down the columns instead: dots 1, 5 and 7
    // are 0x01 + 0x10 + 0x40, hence U+2851.
    struct {
        pc::cellshape shape;
        const char* pixels;
        char32_t glyph;
        int fg, bg;
    } table[] = {
        // One stroke pixel among five of shadow and black: the stroke is the ink.
        {pc::cellshape::sextants, "e4/44/..", U'\U0001FB00', 14, 4},
        {pc::cellshape::sextants, "44/e4/e.", U'\U0001FB13', 14, 4},  // sextant-35: masks 4 + 16
        {pc::cellshape::sextants, "4./4./4.", U'\u258C', 4,
         0},  // a whole column is the older half block
        {pc::cellshape::sextants, "44/44/44", U' ', 4, 4},  // one colour: a blank in it
        {pc::cellshape::quadrants, "e./.e", U'\u259A', 14, 0},
        {pc::cellshape::quadrants, "4e/e4", U'\u259E', 14, 4},
        {pc::cellshape::quadrants, "ee/e4", U'\u259B', 14, 4},
        {pc::cellshape::half, "4/e", U'\u2584', 14, 4},
        {pc::cellshape::half, "e/.", U'\u2580', 14, 0},
        {pc::cellshape::braille, "e./.e/../e.", U'\u2851', 14, 0},  // dots 1, 5, 7
        {pc::cellshape::ascii, "e/4", U'#', 14, 4},
    };
    // Ranks set by hand, so that these cells do not depend on how scalepage counts: 14 above 4,
    // and black with all the rest at 0. The colour ranked highest in a cell is expected as its
    // ink.
    pc::colourrank rank{};
    rank[4] = 1;
    rank[14] = 2;
    for (const auto& t : table) {
        std::vector<std::string> rows;
        std::string r;
        // The loop has no condition because the closing zero must be seen too: it ends the last
        // row just as '/' ends the others, and only then is the loop left.
        for (const char* c = t.pixels;; ++c) {
            if (*c == '/' || *c == 0) {
                rows.push_back(r);
                r.clear();
                if (*c == 0) break;
            } else {
                r += *c;
            }
        }
        // cellfor is given the width but no height, so the rows in the table must be as many as
        // the shape has: two for half blocks and quadrants, three for sextants, four for braille.
        std::vector<std::uint8_t> px = page(rows);
        pc::termcell cell = pc::cellfor(px.data(), static_cast<int>(rows[0].size()), t.shape, rank);
        EXPECT_EQ(static_cast<std::uint32_t>(cell.glyph), static_cast<std::uint32_t>(t.glyph))
            << t.pixels;
        EXPECT_EQ(cell.fg, t.fg) << t.pixels;
        EXPECT_EQ(cell.bg, t.bg) << t.pixels;
    }
}

TEST(terminalcompose, sextantsandbraillecoverthewholeblock) {
    // Every mask but the four with older equivalents has its own sextant, in order.
    char32_t last = 0;
    // Masks 1 to 62 are 62, less the two skipped, which leaves 60. Rising strictly and ending at
    // U+1FB3B, they leave no gap if mask 1 is U+1FB00, which the test of ink and paper checks.
    int sextants = 0;
    for (unsigned mask = 1; mask < 63; ++mask) {
        char32_t g = pc::glyphfor(pc::cellshape::sextants, mask);
        // 21 is 1 + 4 + 16, the whole left column, and 42 is 2 + 8 + 32, the right one. These are
        // the older half blocks, whose code points lie far below the sextants and would break the
        // rising order.
        if (mask == 21 || mask == 42) continue;
        EXPECT_GT(g, last) << mask;
        last = g;
        ++sextants;
    }
    EXPECT_EQ(sextants, 60);
    EXPECT_EQ(static_cast<std::uint32_t>(last), 0x1FB3Bu);
    // 254 masks go into the 254 code points from U+2801 to U+28FE, so with no two sharing one,
    // each is used. The range is asserted rather than expected because the glyph then indexes this
    // vector.
    std::vector<bool> seen(256);
    for (unsigned mask = 1; mask < 255; ++mask) {
        char32_t g = pc::glyphfor(pc::cellshape::braille, mask);
        ASSERT_GE(g, U'\u2801');
        ASSERT_LE(g, U'\u28FE');
        EXPECT_FALSE(seen[g - 0x2800])
            << "two masks share braille " << std::hex << static_cast<std::uint32_t>(g);
        seen[g - 0x2800] = true;
    }
}

TEST(terminalcompose, picturesizekeepsfourbythree) {
    // The sizes take a cell as twice as tall as it is wide, so 4:3 becomes 8 columns to 3 rows. 25
    // rows allow 66.7 columns, cut to 66; where the columns are the limit, 40 of them give 40 * 3
    // / 8 = 15 rows.
    struct {
        int cols, rows, w, h;
    } table[] = {
        {100, 30, 80, 30},  {80, 25, 66, 25},  {80, 24, 64, 24},
        {200, 50, 133, 50}, {40, 100, 40, 15}, {100, 40, 100, 37},  // 37.5 rows: never taller
    };
    for (const auto& t : table) {
        int w = 0, h = 0;
        pc::picturesize(t.cols, t.rows, w, h);
        EXPECT_EQ(w, t.w) << t.cols << "x" << t.rows;
        EXPECT_EQ(h, t.h) << t.cols << "x" << t.rows;
    }
}

TEST(terminalcompose, cursorshapes) {
    // Start and end are the scan lines of the cursor's registers. The shape must follow from these
    // two alone, since cursorfor is not told how tall a character is.
    struct {
        std::uint8_t start, end;
        bool visible;
        pc::cursorstyle style;
    } table[] = {
        {6, 7, true, pc::cursorstyle::underline},    // the CGA's usual cursor
        {13, 14, true, pc::cursorstyle::underline},  // the VGA's
        {0, 7, true, pc::cursorstyle::block},
        {4, 7, true, pc::cursorstyle::block},
        {0x20, 7, false, pc::cursorstyle::block},  // bit 5: no cursor
        {0x26, 7, false, pc::cursorstyle::underline},
        {8, 7, false, pc::cursorstyle::underline},  // start below end
    };
    for (const auto& t : table) {
        pc::termcursor c = pc::cursorfor(t.start, t.end);
        // The unary plus turns the bytes into ints; without it a failure would print them as
        // characters.
        EXPECT_EQ(c.visible, t.visible) << +t.start << "," << +t.end;
        // The style of a hidden cursor is left open, so the style given in the table's invisible
        // rows is not checked.
        if (t.visible) {
            EXPECT_EQ(c.style, t.style) << +t.start << "," << +t.end;
        }
    }
}

TEST(terminalcompose, colourdepth) {
    // What COLORTERM says outranks terminfo: "truecolor" wins over a count of 8. An empty value
    // claims nothing, and a count between two depths falls to the lower one, as 88 does to sixteen
    // colours.
    struct {
        const char* colorterm;
        bool direct;
        int colours;
        pc::colourdepth want;
    } table[] = {
        {"truecolor", false, 8, pc::colourdepth::direct},
        {"24bit", false, -1, pc::colourdepth::direct},
        {nullptr, true, 256, pc::colourdepth::direct},
        {nullptr, false, 256, pc::colourdepth::palette256},
        {"", false, 88, pc::colourdepth::ansi16},
        {nullptr, false, 16, pc::colourdepth::ansi16},
        {nullptr, false, 8, pc::colourdepth::ansi8},
        {nullptr, false, -1, pc::colourdepth::monochrome},  // vt100: terminfo has no colours
        {nullptr, false, 2, pc::colourdepth::monochrome},
    };
    for (const auto& t : table)
        EXPECT_EQ(pc::choosecolourdepth(t.colorterm, t.direct, t.colours), t.want)
            << (t.colorterm ? t.colorterm : "(none)") << " " << t.direct << " " << t.colours;
}

TEST(terminalcompose, sgrcolours) {
    // The PC has blue as bit 0 and red as bit 2, ANSI the other way round, so PC colour 1 is ANSI
    // 4 and gives "34". Bright 14 is 8 + 6, and 6 becomes ANSI 3, hence 103 as a background. With
    // eight colours, bold stands in for a bright foreground, and 22 must take it off again for a
    // dark one; a bright background just loses its brightness.
    struct {
        pc::colourdepth depth;
        int colour;
        bool bg;
        const char* sgr;
    } table[] = {
        {pc::colourdepth::direct, 6, false, "38;2;170;85;0"},
        {pc::colourdepth::direct, 15, true, "48;2;255;255;255"},
        {pc::colourdepth::palette256, 4, false, "38;5;124"},
        {pc::colourdepth::palette256, 8, true, "48;5;240"},
        {pc::colourdepth::ansi16, 1, false, "34"},
        {pc::colourdepth::ansi16, 14, true, "103"},
        {pc::colourdepth::ansi8, 14, false, "1;33"},
        {pc::colourdepth::ansi8, 6, false, "22;33"},
        {pc::colourdepth::ansi8, 12, true, "41"},
        {pc::colourdepth::monochrome, 15, false, "1"},
        {pc::colourdepth::monochrome, 7, false, "22"},
        {pc::colourdepth::monochrome, 1, true, "7"},
        {pc::colourdepth::monochrome, 0, true, "27"},
    };
    for (const auto& t : table) {
        // The longest sequence, such as "48;2;255;255;255", has 16 characters. The returned length
        // is what counts, here and in the loop below; no closing zero is relied on.
        char out[17];
        std::size_t n = pc::sgrcolour(t.depth, t.colour, t.bg, out);
        EXPECT_EQ(std::string(out, n), t.sgr);
    }
    // Terminals of eight colours or none are never sent the bright codes they lack.
    for (pc::colourdepth depth : {pc::colourdepth::ansi8, pc::colourdepth::monochrome})
        for (int colour = 0; colour < 16; ++colour)
            for (bool bg : {false, true}) {
                char out[17];
                // The buffer is filled while the arguments are evaluated, before the string's
                // constructor reads it, so the order of the two arguments does not matter.
                std::string sgr(out, pc::sgrcolour(depth, colour, bg, out));
                // Checks each code between semicolons, as atoi stops at the first character that
                // is no digit. In "1;33" it reads 1 at 0 and 33 at 2, then finds no further
                // semicolon and ends.
                for (std::size_t at = 0; at < sgr.size();) {
                    int code = std::atoi(sgr.c_str() + at);
                    EXPECT_FALSE((code >= 90 && code <= 97) || (code >= 100 && code <= 107)) << sgr;
                    at = sgr.find(';', at);
                    at = at == std::string::npos ? sgr.size() : at + 1;
                }
            }
}

TEST(terminalcompose, terminalsthatcannotaddressthecursor) {
    // An entry must be known, able to move the cursor and not a hardcopy one. The name "dumb" is
    // refused on top of that, even with all three in order.
    struct {
        const char* term;
        bool known, cup, hardcopy, want;
    } table[] = {
        {"xterm-256color", true, true, false, true},
        {"dumb", true, false, false, false},
        {"dumb", true, true, false, false},     // whatever its entry claims
        {nullptr, false, false, false, false},  // TERM unset
        {"", false, false, false, false},
        {"no-such-terminal", false, false, false, false},
        {"tty33", true, false, true, false},  // a teletype
        {"hardcopy-with-cup", true, true, true, false},
    };
    for (const auto& t : table)
        EXPECT_EQ(pc::canaddress(t.term, t.known, t.cup, t.hardcopy), t.want)
            << (t.term ? t.term : "(unset)");
}

TEST(terminalcompose, cellshapefromtheterminalsname) {
    using pc::cellshape;
    constexpr pc::consoleblocks none = pc::consoleblocks::none, ascii = pc::consoleblocks::ascii,
                                full = pc::consoleblocks::full, halves = pc::consoleblocks::halves;
    // The rows fix an order of precedence: without UTF-8 the answer is ascii even when a shape is
    // asked for; a shape asked for beats the console's font and a multiplexer; and a font that was
    // read beats what the name "linux" suggests.
    struct {
        const char* setting;
        const char* term;
        const char* program;
        bool multiplexed, utf8;
        pc::consoleblocks console;
        cellshape want;
    } table[] = {
        {nullptr, "xterm-256color", nullptr, false, true, none,
         cellshape::quadrants},  // the font is unknown
        {nullptr, "xterm-kitty", nullptr, false, true, none, cellshape::sextants},
        {nullptr, "foot", nullptr, false, true, none, cellshape::sextants},
        {nullptr, "xterm-256color", "WezTerm", false, true, none, cellshape::sextants},
        {nullptr, "xterm-kitty", nullptr, true, true, none,
         cellshape::quadrants},  // inside tmux: the outer terminal is unknown
        {"sextants", "xterm-256color", nullptr, true, true, none, cellshape::sextants},
        {"half", "xterm-kitty", nullptr, false, true, none, cellshape::half},
        {"braille", "xterm", nullptr, false, true, none, cellshape::braille},
        {"auto", "foot", nullptr, false, true, none, cellshape::sextants},
        {"sextants", "xterm-kitty", nullptr, false, false, none,
         cellshape::ascii},  // no UTF-8: no symbols at all
        // The Linux console's usual fonts have the full block and no other.
        {nullptr, "linux", nullptr, false, true, none, cellshape::whole},
        {"auto", "linux-16color", nullptr, false, true, none, cellshape::whole},
        {nullptr, "xterm-256color", nullptr, false, true, full,
         cellshape::whole},  // a virtual terminal, whatever TERM claims
        {nullptr, "linux", nullptr, false, true, halves,
         cellshape::half},  // its loaded font has the half blocks
        {nullptr, "linux", nullptr, false, true, ascii,
         cellshape::ascii},  // or not even the full block
        {"quadrants", "linux", nullptr, false, true, full,
         cellshape::quadrants},  // asked for: a font loaded that has them
        {nullptr, "linux", nullptr, false, false, full, cellshape::ascii},
    };
    // The setting and the program may be null and are replaced for printing, but term is printed
    // as it is, so a row with a null term would need the same care.
    for (const auto& t : table)
        EXPECT_EQ(
            pc::choosecellshape(t.setting, t.term, t.program, t.multiplexed, t.utf8, t.console),
            t.want)
            << (t.setting ? t.setting : "-") << " " << t.term << " "
            << (t.program ? t.program : "-") << " console " << static_cast<int>(t.console);
    for (const char* setting : {"", "auto", "half", "quadrants", "sextants", "braille"})
        EXPECT_TRUE(pc::cellsettingknown(setting)) << setting;
    for (const char* setting : {"sextant", "Quadrants", "kitty"})
        EXPECT_FALSE(pc::cellsettingknown(setting)) << setting;
}

// Cells kept from page to page are the cells the whole page makes, and writing only those
// under a change writes what writing the whole frame would: over pages changed in boxes,
// strokes and fills, the colours' ranks moving now and then, pages of either kind.
TEST(terminalcompose, cellskeptfrompagetopageareasthewholepagemakesthem) {
    struct setup {
        std::uint8_t mode;  // the video mode
        int cols, rows;
        pc::cellshape shape;
    };
    const setup setups[] = {{0x12, 100, 30, pc::cellshape::quadrants},
                            {0x12, 200, 60, pc::cellshape::sextants},
                            {0x10, 80, 24, pc::cellshape::half},
                            {0x12, 90, 40, pc::cellshape::braille},
                            {0x06, 100, 30, pc::cellshape::quadrants}};
    for (const setup& t : setups) {
        SCOPED_TRACE(std::to_string(t.cols) + "x" + std::to_string(t.rows) + " in mode " +
                     std::to_string(t.mode));
        // CGA for mode 6, EGA for 0x10, where the second reset replaces the first, and VGA for the
        // rest. The adapter has to be reset before the mode is set, and the geometry read only
        // after both.
        pc::resetmachine(t.mode == 0x06 ? pc::adapter::cga : pc::adapter::vga);
        if (t.mode == 0x10) pc::resetmachine(pc::adapter::ega);
        pc::bios_setvideomode(t.mode);
        pc::machinestate& m = pc::machine();
        const int w = m.geometry.width, h = m.geometry.height;
        // A fixed seed, started afresh for each setup, so that a failing step comes again on the
        // next run.
        std::mt19937 random(3);
        // Both ends are included, hence the "- 1" wherever a position, colour or page is picked.
        auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        // These live through all 300 steps: the kept cells and frame carry over whatever an
        // earlier step got wrong, while the whole frame is composed anew each time to compare
        // with.
        pc::pagecells cells;
        pc::termframe kept, whole, shownkept, shownwhole;
        kept.resize(t.cols, t.rows);
        whole.resize(t.cols, t.rows);
        for (int step = 0; step < 300; ++step) {
            // Drawing goes to one of the first two pages, while the page shown is picked
            // separately below. So a hidden page is often drawn on and shown only later, when the
            // kept cells must still catch up with it.
            const int page = m.geometry.pages > 1 ? pick(0, 1) : 0;
            for (int n = pick(0, 3); n > 0; --n) {
                // A fill now and then, mostly thin strokes and small boxes, as a word's are.
                const bool large = pick(0, 4) == 0;
                // A box may begin up to 10 pixels off the page and run past its far edges; its
                // right and bottom ends are exclusive. The drawing loops clip it, but markdrawn
                // gets it unclipped.
                const int x0 = pick(-10, w - 1), y0 = pick(-10, h - 1);
                const int x1 = x0 + (large ? pick(1, w) : pick(1, 40));
                const int y1 = y0 + (large ? pick(1, h) : pick(1, 12));
                const auto colour = static_cast<std::uint8_t>(pick(0, m.geometry.colors - 1));
                // A stroke sets at most one pixel a row, a slanted line that starts again every 40
                // rows: at y = 85 it is at x0 + 5. The box marked is then much larger than what
                // changed, which must do no harm.
                const bool stroke = pick(0, 1) == 0;
                for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
                    for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
                        if (!stroke || x == y % 40 + x0)
                            m.pages[static_cast<std::size_t>(page)]
                                   [static_cast<std::size_t>(y) * w + x] = colour;
                pc::markdrawn(page, {x0, y0, x1, y1});
            }
            m.visualpage = pick(0, m.geometry.pages - 1);
            pc::markshown(m.visualpage);
            pc::cellbox changed;
            ASSERT_TRUE(cells.compose(m, m.pagechange, kept, t.shape, changed));
            // Emptied after each page, as the front-end does. Left to grow, the change would cover
            // old boxes too, and cells that compose failed to renew could go unnoticed.
            m.pagechange = {};
            ASSERT_TRUE(pc::composepage(m, whole, t.shape));
            ASSERT_TRUE(kept.cells == whole.cells) << "page " << step;
            std::string part, all;
            // Only the cells under the change are compared with what was shown, yet the bytes must
            // equal those of the full comparison. A change box too small would leave some out.
            pc::writeframe(kept, shownkept, pc::colourdepth::direct, part, &changed);
            pc::writeframe(whole, shownwhole, pc::colourdepth::direct, all);
            ASSERT_EQ(part, all) << "page " << step;
            // The next step's bytes depend on what each writer believes is on the screen, so the
            // two must agree here too. The checks are assertions because after one difference the
            // later steps would tell nothing new.
            ASSERT_TRUE(shownkept.cells == shownwhole.cells) << "page " << step;
        }
    }
}

}  // namespace
