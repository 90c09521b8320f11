// The start-up questions and their answers, with the time and the terminal's size handed in:
// what is asked, how long the first page waits, the first way of drawing, and answers that
// come after it.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/terminal/answers/questions.h"
#include "platform/display/terminal/answers/replies.h"

namespace {

using pc::pixelmode;
using pc::terminalpixels;

// The answers of a sixel xterm, split into its three: registers, cell size, attributes.
const std::string registers = "\x1b[?1;0;256S";
const std::string cellsize = "\x1b[6;13;6t";
const std::string attributes = "\x1b[?63;1;2;4;6;9;15;16;22;28c";

// A terminal of 100 x 30 cells whose driver does not know its pixels.
constexpr pc::terminalsizes nopixels{100, 30, 0, 0};

TEST(terminalquestions, whatisaskedandforhowlong) {
    struct askcase {
        const char* what;
        terminalpixels setting;
        bool multiplexer;
        bool asked, imagequestion;
    };
    const askcase cases[] = {
        {"automatic", terminalpixels::automatic, false, true, true},
        {"inside a multiplexer", terminalpixels::automatic, true, true, false},
        {"sixel forced", terminalpixels::sixel, false, true, true},
        {"cells forced", terminalpixels::cells, false, false, false},
    };
    for (const askcase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::questions q;
        std::string out;
        q.ask(c.setting, c.multiplexer, 5000, out);
        EXPECT_EQ(out.find(pc::imagequery) != std::string::npos, c.imagequestion);
        EXPECT_EQ(out.find(pc::terminalqueries) != std::string::npos, c.asked);
        if (!c.asked) {
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(q.wait_ms(5000), 0);
            EXPECT_EQ(q.answersdue_ms(), -1);
            continue;
        }
        EXPECT_EQ(q.answersdue_ms(), 5000 + pc::answerwait_ms);
        EXPECT_EQ(q.wait_ms(5000), pc::querywait_ms);
        EXPECT_EQ(q.wait_ms(5000 + pc::querywait_ms - 1), 1);
        EXPECT_EQ(q.wait_ms(5000 + pc::querywait_ms), 0);
    }
}

TEST(terminalquestions, thewaitendswhentheattributesarein) {
    pc::questions q;
    std::string out;
    q.ask(terminalpixels::automatic, false, 0, out);
    q.take(registers);
    q.take(cellsize);
    EXPECT_GT(q.wait_ms(10), 0) << "the wait ended before the last answer";
    q.take(attributes);
    EXPECT_EQ(q.wait_ms(10), 0);
    EXPECT_EQ(q.choose(nopixels), pixelmode::sixel);
    EXPECT_EQ(q.replies().colourregisters, 256);
    EXPECT_FALSE(q.late());
}

// A slow link: the answers come after the first page was drawn as cells, and the cells turn
// into pictures, once. Answers after pictures were chosen change nothing.
TEST(terminalquestions, lateanswersturncellsintopictures) {
    pc::questions q;
    std::string out;
    q.ask(terminalpixels::automatic, false, 0, out);
    ASSERT_EQ(q.wait_ms(pc::querywait_ms), 0);
    EXPECT_EQ(q.choose(nopixels), pixelmode::cells);
    q.take("\x1b[?2004;1$y");  // no answer of ours: nothing late
    EXPECT_FALSE(q.late());
    q.take(cellsize);
    EXPECT_TRUE(q.late());
    // The cell size alone draws no picture.
    EXPECT_EQ(q.rechoose(pixelmode::cells, nopixels), pixelmode::cells);
    EXPECT_FALSE(q.late());
    q.take(attributes);
    ASSERT_TRUE(q.late());
    EXPECT_EQ(q.rechoose(pixelmode::cells, nopixels), pixelmode::sixel);
    EXPECT_FALSE(q.late());
    q.take(registers);
    EXPECT_TRUE(q.late());
    EXPECT_EQ(q.rechoose(pixelmode::sixel, nopixels), pixelmode::sixel);
    EXPECT_FALSE(q.late());
}

// Answers before the first choice are not late, and with cells forced nothing is.
TEST(terminalquestions, onlyanswersafterthechoicearelate) {
    pc::questions q;
    std::string out;
    q.ask(terminalpixels::automatic, false, 0, out);
    q.take(cellsize);
    EXPECT_FALSE(q.late());

    pc::questions cells;
    cells.ask(terminalpixels::cells, false, 0, out);
    EXPECT_EQ(cells.choose(nopixels), pixelmode::cells);
    cells.take(cellsize);
    cells.take(attributes);
    EXPECT_FALSE(cells.late());
}

// A terminal that keeps window reports to itself: the driver's pixels give the cell size.
TEST(terminalquestions, thedrivergivesthecellsizeawindowreportdidnot) {
    struct sizecase {
        const char* what;
        pc::terminalsizes sizes;
        pixelmode want;
        int cellwidth, cellheight;
    };
    const sizecase cases[] = {
        {"800 x 600 in 100 x 30", {100, 30, 800, 600}, pixelmode::sixel, 8, 20},
        {"no pixels told", nopixels, pixelmode::cells, 0, 0},
        {"fewer pixels than cells", {100, 30, 50, 20}, pixelmode::cells, 0, 0},
    };
    for (const sizecase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::questions q;
        std::string out;
        q.ask(terminalpixels::automatic, false, 0, out);
        q.take(attributes);
        EXPECT_EQ(q.choose(c.sizes), c.want);
        EXPECT_EQ(q.replies().cellwidth, c.cellwidth);
        EXPECT_EQ(q.replies().cellheight, c.cellheight);
    }
}

// Asking again forgets what the last answers said.
TEST(terminalquestions, askingagainforgetstheanswers) {
    pc::questions q;
    std::string out;
    q.ask(terminalpixels::automatic, false, 0, out);
    q.take(cellsize);
    q.take(attributes);
    ASSERT_EQ(q.choose(nopixels), pixelmode::sixel);
    q.ask(terminalpixels::automatic, false, 1000, out);
    EXPECT_FALSE(q.replies().attributes);
    EXPECT_EQ(q.wait_ms(1000), pc::querywait_ms);
    EXPECT_EQ(q.choose(nopixels), pixelmode::cells);
}

}  // namespace
