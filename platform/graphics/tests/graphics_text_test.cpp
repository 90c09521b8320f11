// Stroked text: the delayed user size, ignored factors, colours, justification, aspect and
// clipping at the page's edges.
#include <cmath>
#include <string>

#include "platform/graphics/strokedtext.h"
#include "platform/graphics/tests/graphics_fixture.h"

namespace {

using pc::adapter;

// Shared ground for the tests below: each opens an adapter, draws text at the current position,
// then reads back the ink box, single pixels or pc::graph. Page coordinates run right and down
// from (0,0).
class graphicstext : public graphicstest {
protected:
    // Size 0 in settextstyle selects the user size, so later setusercharsize factors matter only
    // through another settextstyle call. A failed open ends start alone, and the calling test runs
    // on.
    void start(adapter a) {
        ASSERT_EQ(open(a), pc::grok);
        pc::settextstyle(1, 0, 0);
    }
    // Writes the page's bytes directly, so position, style, colour and recorded factors survive
    // between two drawings.
    static void clear(int page) {
        std::fill(pc::machine().pages[page].begin(), pc::machine().pages[page].end(), 0);
    }
    // How far left-justified text moves the position: its width in pixels.
    static int advance(const char* text) {
        // Starting at x = 0 makes the final x the width itself. This needs horizontal,
        // left-justified text, because other text leaves the position where it was.
        pc::moveto(0, 20);
        pc::outtext(text);
        return pc::graph.x;
    }
};

TEST_F(graphicstext, userSizeTakesEffectOnlyAtTheNextTextStyle) {
    start(adapter::vga);
    pc::outtext("H");
    box small = ink(0);
    ASSERT_FALSE(small.empty());

    clear(0);
    // Recorded without a settextstyle call, so the next H must keep its first size.
    pc::setusercharsize(3, 1, 3, 1);
    pc::moveto(0, 0);
    pc::outtext("H");
    box same = ink(0);
    EXPECT_EQ(same.width(), small.width()) << describe(same) << " vs " << describe(small);
    EXPECT_EQ(same.height(), small.height()) << describe(same) << " vs " << describe(small);

    clear(0);
    pc::settextstyle(1, 0, 0);
    pc::setusercharsize(1, 1, 1, 1);  // recorded after the style: not in force yet
    pc::moveto(0, 0);
    pc::outtext("H");
    box large = ink(0);
    // The factor of 3 was picked up by the settextstyle call above. Had the later 1/1 been in
    // force, the width would have stayed near that of small. Three pixels are allowed for
    // rounding.
    EXPECT_NEAR(large.width(), 3 * small.width(), 3) << describe(large);
    EXPECT_NEAR(large.height(), 3 * small.height(), 3) << describe(large);
}

// Both numbers of the x pair are held to the largest x and both of the y pair to the largest y;
// one bad number rejects the whole call. On the CGA 200 is therefore accepted as dx but refused as
// my, where the last row is 199.
TEST_F(graphicstext, factorsBeyondTheLargestCoordinateAreIgnored) {
    const struct {
        adapter fitted;
        int mx, dx, my, dy;
        bool taken;
    } cases[] = {
        {adapter::cga, 199, 20, 199, 20, true},
        {adapter::cga, 200, 20, 200, 20, false},
        {adapter::cga, 20, 20, 200, 20, false},  // y alone too large: x is not taken either
        {adapter::cga, 20, 200, 20, 20, true},   // 200 is a valid x
        {adapter::cga, 30, 20, 30, 200, false},
        {adapter::vga, 639, 20, 479, 20, true},
        {adapter::vga, 640, 20, 20, 20, false},
        {adapter::vga, 20, 20, 480, 20, false},
        {adapter::vga, 20, 640, 20, 20, false},
        {adapter::vga, 20, 0, 20, 20, false},  // no scale at all: ignored, not a crash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(pc::info(c.fitted).name) + " " + std::to_string(c.mx) + "/" +
                     std::to_string(c.dx) + ", " + std::to_string(c.my) + "/" +
                     std::to_string(c.dy));
        start(c.fitted);
        int unit = advance("W");
        // A known factor of one half, valid on every adapter here, goes in first. If the next call
        // is ignored this one remains, so a rejected case is expected to measure 0.5 and not the
        // starting size.
        pc::setusercharsize(10, 20, 10, 20);
        pc::setusercharsize(c.mx, c.dx, c.my, c.dy);
        pc::settextstyle(1, 0, 0);
        double factor = c.taken ? double(c.mx) / c.dx : 0.5;
        // The rounding error in unit is multiplied by the factor, and the second measurement adds
        // its own pixel. That allows 1.5 pixels for an ignored call and 10.95 for 199/20.
        EXPECT_NEAR(advance("W"), unit * factor, 1.0 + factor);
        pc::closegraph();
    }
}

// Every printable character of both fonts takes room, and its strokes stay within the room it
// takes: the next character is never drawn over it. At charsize 4 on the VGA a font unit is one
// pixel each way, so the figures below are the font's own.
TEST_F(graphicstext, everyPrintableCharacterTakesTheRoomOfItsStrokes) {
    start(adapter::vga);
    const int fonts[] = {1, 3};
    for (int font : fonts) {
        SCOPED_TRACE("font " + std::to_string(font));
        pc::settextstyle(font, 0, 4);
        // Faults are collected into one string, so a single failure lists every bad character of
        // the font.
        std::string faults;
        for (int c = ' '; c <= '~'; ++c) {
            const char text[2] = {char(c), 0};
            constexpr int origin = 100;
            pc::moveto(origin, 240);
            pc::strokesegment s[400];
            // Strokes are laid out from the current position, so they must be fetched before
            // outtext moves it. The count is checked against the buffer's size and capped before
            // the loop reads the buffer.
            int n = pc::textstrokes(text, s, 400);
            EXPECT_LE(n, 400) << "'" << text << "'";
            // An inverted range that the first stroke replaces. A character without strokes leaves
            // it inverted, which is why the check below accepts n == 0 separately.
            int left = 1 << 30, right = -(1 << 30);
            for (int i = 0; i < std::min(n, 400); ++i) {
                left = std::min({left, s[i].x0, s[i].x1});
                right = std::max({right, s[i].x0, s[i].x1});
            }
            pc::outtext(text);
            int advance = pc::graph.x - origin;
            // Both edges are inclusive: with an advance of 20, strokes may span x = 100 to 120.
            bool fits = advance > 0 && (n == 0 || (left >= origin && right <= origin + advance));
            if (!fits) {
                faults += "'" + std::string(text) + "' advance " + std::to_string(advance);
                if (n > 0)
                    faults += ", strokes from " + std::to_string(left - origin) + " to " +
                              std::to_string(right - origin);
                faults += "\n";
            }
        }
        EXPECT_EQ(faults, "");
    }
}

// Only horizontal setting 0 moves the position, whatever the vertical setting, and only in x.
TEST_F(graphicstext, justificationDecidesWhetherThePositionMoves) {
    const struct {
        int horiz, vert;
        bool moves;
    } cases[] = {{0, 2, true}, {0, 1, true}, {1, 1, false}, {1, 2, false}, {2, 0, false}};
    start(adapter::ega);
    for (const auto& c : cases) {
        SCOPED_TRACE("justify " + std::to_string(c.horiz) + "," + std::to_string(c.vert));
        pc::settextjustify(c.horiz, c.vert);
        pc::moveto(300, 100);
        pc::outtext("HELLO");
        EXPECT_EQ(pc::graph.y, 100);
        if (c.moves)
            EXPECT_GT(pc::graph.x, 350);
        else
            EXPECT_EQ(pc::graph.x, 300);
    }
}

TEST_F(graphicstext, centredTextSitsOnThePointAndKeepsItsShapeInEveryMode) {
    // Ink height over width as a 4:3 monitor shows it: a pixel row is (4/3) * width / height
    // pixel columns high there.
    double shape[2] = {0, 0};
    const adapter adapters[] = {adapter::vga, adapter::cga};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(pc::info(adapters[i]).name);
        start(adapters[i]);
        pc::setusercharsize(3, 1, 3, 1);
        pc::settextstyle(1, 0, 0);
        pc::settextjustify(1, 1);
        int cx = pc::getmaxx() / 2, cy = pc::getmaxy() / 3;
        pc::moveto(cx, cy);
        pc::outtext("H");
        box b = ink(0);
        // Stops before an empty box is used for the centre and as a divisor.
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR((b.left + b.right) / 2.0, cx, 1.5) << describe(b);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, cy, 1.5) << describe(b);
        double rowheight = (4.0 / 3.0) * (pc::getmaxx() + 1) / (pc::getmaxy() + 1);
        shape[i] = b.height() * rowheight / b.width();
        pc::closegraph();
    }
    // The tolerance is relative: the CGA's ratio may differ from the VGA's by 6 per cent of the
    // latter.
    EXPECT_NEAR(shape[1], shape[0], 0.06 * shape[0]);
}

// The colour is masked to the mode's bits: 14 on the CGA keeps only bit 0 and becomes 0, 0x1E on
// the EGA becomes 14, and 99 (0x63) on the VGA becomes 3.
TEST_F(graphicstext, colourKeepsTheBitsTheModeHas) {
    const struct {
        adapter fitted;
        int color, drawn;
    } cases[] = {
        {adapter::cga, 15, 1},    {adapter::cga, 14, 0},  {adapter::cga, 3, 1},
        {adapter::ega, 0x1E, 14}, {adapter::ega64, 7, 3}, {adapter::vga, 99, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(pc::info(c.fitted).name) + " colour " + std::to_string(c.color));
        start(c.fitted);
        pc::setcolor(c.color);
        pc::moveto(10, 10);
        pc::outtext("I");
        box b = ink(0);
        // Colour 0 is the background, so the text leaves no ink to sample.
        if (c.drawn == 0) {
            EXPECT_TRUE(b.empty()) << describe(b);
        } else {
            ASSERT_FALSE(b.empty());
            EXPECT_EQ(pixel(0, (b.left + b.right) / 2, (b.top + b.bottom) / 2), c.drawn)
                << picture(0, b.left, b.top, b.right, b.bottom);
        }
        pc::closegraph();
    }
}

TEST_F(graphicstext, bytesWithoutAGlyphDrawNothingAndTakeNoRoom) {
    start(adapter::vga);
    // 0x1f and 0x7f are the direct neighbours of the printable range, space to tilde.
    pc::outtext("\x01\x7f\xff\x1f");
    EXPECT_TRUE(ink(0).empty()) << describe(ink(0));
    EXPECT_EQ(pc::graph.x, 0);

    pc::outtext("AB");
    box plain = ink(0);
    int plainx = pc::graph.x;
    clear(0);
    pc::moveto(0, 0);
    // The literal is split because a hex escape takes in every hex digit that follows: B directly
    // after \xfe would become part of the number.
    pc::outtext(
        "A\x01\xfe"
        "B");
    EXPECT_EQ(pc::graph.x, plainx);
    box mixed = ink(0);
    EXPECT_EQ(describe(mixed), describe(plain));
}

TEST_F(graphicstext, hugeTextAtTheCornersIsClippedToThePage) {
    start(adapter::vga);
    // The largest numerators the VGA accepts, giving factors of 63.9 across and 47.9 down.
    pc::setusercharsize(639, 10, 479, 10);
    pc::settextstyle(1, 0, 0);
    pc::settextjustify(1, 1);
    const int corners[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {-3000, 9000}, {320, 240}};
    for (const auto& at : corners) {
        pc::moveto(at[0], at[1]);
        pc::outtext("HELLO");
    }
    pc::settextstyle(1, 1, 0);  // and upward
    pc::moveto(639, 479);
    pc::outtext("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    box b = ink(0);
    // Ink must touch all four edges, so the text really did run into every side of the page.
    EXPECT_EQ(describe(b), "(0,0)-(639,479)");
    EXPECT_TRUE(ink(1).empty()) << "the other page: " << describe(ink(1));

    // The strokes themselves reach far beyond the page: the clipping is what kept them in.
    pc::strokesegment s[1];
    pc::settextstyle(1, 0, 0);
    pc::moveto(639, 479);
    // With room for one segment, a positive count shows that s[0] was filled in before it is read.
    ASSERT_GT(pc::textstrokes("W", s, 1), 0);
    EXPECT_GT(std::max(std::abs(s[0].x0 - 639), std::abs(s[0].y0 - 479)), 200);
}

// Upward text ends at or above its starting row, and unlike horizontal left-justified text it
// leaves both x and y unchanged.
TEST_F(graphicstext, verticalTextRunsUpward) {
    start(adapter::vga);
    pc::settextstyle(1, 1, 0);
    pc::moveto(300, 400);
    pc::outtext("HELLO");
    box b = ink(0);
    ASSERT_FALSE(b.empty());
    EXPECT_GT(b.height(), 3 * b.width()) << describe(b);
    EXPECT_LE(b.bottom, 400);
    EXPECT_EQ(pc::graph.x, 300);
    EXPECT_EQ(pc::graph.y, 400);
}

TEST_F(graphicstext, strokesAreTheOnesOuttextDraws) {
    start(adapter::ega);
    pc::setusercharsize(7, 4, 7, 4);
    pc::settextstyle(1, 0, 0);
    pc::settextjustify(1, 1);
    pc::moveto(320, 100);
    pc::strokesegment s[2000];
    int n = pc::textstrokes("Hello", s, 2000);
    // Enough strokes that the loop below cannot pass by checking next to nothing; the upper bound
    // keeps its reads inside the array.
    ASSERT_GT(n, 20);
    ASSERT_LE(n, 2000);
    pc::outtext("Hello");
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // Checking the ends is enough to tie strokes to ink, since a line draws both of its end
        // pixels.
        EXPECT_NE(pixel(0, s[i].x0, s[i].y0), 0);
        EXPECT_NE(pixel(0, s[i].x1, s[i].y1), 0);
    }
    // Font 3 is registered and has its own strokes.
    pc::settextstyle(3, 0, 0);
    pc::strokesegment t[2000];
    int m = pc::textstrokes("Hello", t, 2000);
    EXPECT_GT(m, 0);
    // A differing count for the same word shows that font 3 did not fall back on font 1's strokes.
    EXPECT_NE(m, n);
    pc::settextstyle(2, 0, 0);
    EXPECT_EQ(pc::graphresult(), pc::grinvalidfont) << "font 2 is not linked in";
}

}  // namespace
