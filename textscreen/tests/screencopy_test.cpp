// The copy into screen memory: direction, overlap, and the retrace protocol.
#include <gtest/gtest.h>

#include <vector>

#include "textscreen/screencopy.h"
#include "textscreen/tests/kitscreen.h"

namespace {

pc::farptr cell(int row, int col) { return pc::mkfp(0xB800, std::uint16_t(row * 160 + col * 2)); }

struct movecase {
    const char* name;
    int fromcol, tocol, cells;
    std::uint8_t retrace;
    bool backward;  // the expected order of the writes
};

// Moves within one row of screen memory, overlapping: every moved cell must arrive as it was.
TEST(screencopy, overlappingmovesarriveintact) {
    const movecase cases[] = {
        {"right by 3, words", 10, 13, 20, 0, true},
        {"left by 3, words", 13, 10, 20, 0, false},
        {"right by 1, bytes", 10, 11, 8, 1, true},
        {"left by 1, bytes", 11, 10, 8, 1, false},
    };
    for (const movecase& c : cases) {
        SCOPED_TRACE(c.name);
        startkit(pc::adapter::vga, 3);
        markscreen();
        std::string expected = celltext(5, 0, 80);
        const std::string moved = expected.substr(c.fromcol, c.cells);
        expected.replace(c.tocol, c.cells, moved);
        std::vector<pc::videowrite> log;
        pc::hooks().writelog = &log;
        screencopy(cell(5, c.fromcol), cell(5, c.tocol), std::uint16_t(c.cells * 2), c.retrace);
        pc::hooks().writelog = nullptr;
        EXPECT_EQ(celltext(5, 0, 80), expected);
        EXPECT_EQ(cellattrs(5, c.tocol, 2), "06 06");
        ASSERT_EQ(log.size(), std::size_t(c.cells * 2));
        EXPECT_EQ(log.front().address < log.back().address, !c.backward);
    }
}

TEST(screencopy, countzerowritesnothing) {
    startkit(pc::adapter::cga, 3);
    markscreen();
    const std::string before = screenrows(0, 24);
    std::vector<pc::videowrite> log;
    pc::hooks().writelog = &log;
    std::uint8_t cells[4] = {'x', 7, 'y', 7};
    screencopy(pc::programaddress(cells), cell(0, 0), 0, 1);
    screencopy(cell(1, 0), cell(0, 0), 0, 0);
    pc::hooks().writelog = nullptr;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(screenrows(0, 24), before);
    EXPECT_EQ(pc::machine().statusreads, 0u);
}

// Program memory lies below the screen, so a copy from a buffer runs from its last byte down.
TEST(screencopy, frombufferrunsbackward) {
    startkit(pc::adapter::vga, 3);
    std::uint8_t cells[6] = {'a', 0x1E, 'b', 0x1F, 'c', 0x4E};
    std::vector<pc::videowrite> log;
    pc::hooks().writelog = &log;
    screencopy(pc::programaddress(cells), cell(2, 3), sizeof cells, 0);
    pc::hooks().writelog = nullptr;
    EXPECT_EQ(celltext(2, 3, 3), "abc");
    EXPECT_EQ(cellattrs(2, 3, 3), "1E 1F 4E");
    ASSERT_EQ(log.size(), 6u);
    // Word moves, last word first, character before attribute within each word.
    const std::uint32_t at = 0xB8000 + 2 * 160 + 6;
    const std::uint32_t order[] = {at + 4, at + 5, at + 2, at + 3, at, at + 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(log[i].address, order[i]) << "write " << i;
        EXPECT_FALSE(log[i].interruptsoff);
    }
}

// Retrace flag 1: each byte on its own, written at the first read of a retrace with interrupts
// off, and interrupts back on after every byte.
TEST(screencopy, retraceprotocolbytebybyte) {
    startkit(pc::adapter::cga, 3);
    std::uint8_t cells[8] = {'W', 0x07, 'O', 0x07, 'R', 0x07, 'D', 0x07};
    std::vector<pc::videowrite> log;
    pc::hooks().writelog = &log;
    // Start with the beam in a retrace, so the first wait for the display has to run.
    while ((pc::inportb(0x3DA) & 1) == 0) {}
    screencopy(pc::programaddress(cells), cell(0, 0), sizeof cells, 1);
    pc::hooks().writelog = nullptr;
    EXPECT_EQ(celltext(0, 0, 4), "WORD");
    ASSERT_EQ(log.size(), 8u);
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].address, 0xB8000u + 7 - i);
        EXPECT_TRUE(log[i].interruptsoff);
        EXPECT_TRUE(log[i].atretracestart);
        EXPECT_EQ(log[i].enablesbefore, std::uint32_t(i));
    }
    EXPECT_TRUE(pc::machine().interruptsenabled);
    EXPECT_EQ(pc::hooks().interruptenables, 8u);
}

}  // namespace
