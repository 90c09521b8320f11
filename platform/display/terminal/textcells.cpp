#include "platform/display/terminal/textcells.h"

#include <cstdio>
#include <string_view>

#include "platform/charset/cp437.h"

namespace pc {
namespace {

// The monochrome adapter shows black, normal, bright and inverse rather than colours.
termcell monochromecell(std::uint8_t attr) {
    termcell c;
    int fg = attr & 0x0F;
    int bg = attr >> 4 & 0x07;
    c.bg = bg ? 7 : 0;
    c.fg = fg == 0 ? 0 : fg < 8 ? 7 : bg ? 8 : 15;
    c.blink = (attr & 0x80) != 0;
    return c;
}

termcell colourcell(std::uint8_t attr) {
    termcell c;
    c.fg = attr & 0x0F;
    c.bg = attr >> 4 & 0x07;
    c.blink = (attr & 0x80) != 0;
    return c;
}

void writeline(termframe& frame, int row, std::string_view text) {
    if (row < 0 || row >= frame.rows) return;
    int col = frame.cols > static_cast<int>(text.size()) ? (frame.cols - static_cast<int>(text.size())) / 2 : 0;
    for (char ch : text) {
        if (col >= frame.cols) break;
        frame.at(col++, row).glyph = static_cast<unsigned char>(ch);
    }
}

bool blankglyph(std::uint8_t ch) {
    return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

// Nothing would be lost by leaving the last text row off the terminal.
bool lastrowblank(const machinestate& m, std::uint32_t base) {
    const std::uint8_t* cell = &m.videomemory[base + static_cast<std::uint32_t>(textrows - 1) * textcols * 2];
    for (int col = 0; col < textcols; ++col, cell += 2)
        if (!blankglyph(cell[0]) || (cell[1] & 0x70) != 0) return false;
    return !(cursorfor(m.cursorstart, m.cursorend).visible && m.cursorrow == textrows - 1);
}

}  // namespace

void composetoosmall(termframe& frame, int cols, int rows) {
    for (termcell& c : frame.cells) c = termcell{};
    char need[48];
    char now[48];
    std::snprintf(need, sizeof need, "at least %d x %d cells.", cols, rows);
    std::snprintf(now, sizeof now, "(It is %d x %d now.)", frame.cols, frame.rows);
    int top = frame.rows > 3 ? (frame.rows - 3) / 2 : 0;
    writeline(frame, top, "Please enlarge the terminal to");
    writeline(frame, top + 1, need);
    writeline(frame, top + 2, now);
    frame.cursor.visible = false;
}

termcursor cursorfor(std::uint8_t start, std::uint8_t end) {
    termcursor c;
    int first = start & 0x1F;
    c.visible = (start & 0x20) == 0 && first <= end;
    c.style = end - first + 1 <= 3 ? cursorstyle::underline : cursorstyle::block;
    return c;
}

bool composetext(const machinestate& m, termframe& frame, bool ascii, bool allrows) {
    std::uint32_t base = static_cast<std::uint32_t>(textsegment()) * 16 - videomemorybase;
    int rows = frame.rows == textrows - 1 && lastrowblank(m, base) ? textrows - 1 : textrows;
    if (frame.cols < textcols || frame.rows < rows) {
        composetoosmall(frame, textcols, textrows);
        return false;
    }
    int left = (frame.cols - textcols) / 2;
    int top = (frame.rows - rows) / 2;
    if (allrows)
        for (termcell& c : frame.cells) c = termcell{};

    bool monochrome = m.videomode == 7;
    for (int row = 0; row < rows; ++row) {
        if (!allrows && !m.textrowdirty[static_cast<std::size_t>(row)]) continue;
        const std::uint8_t* cell = &m.videomemory[base + static_cast<std::uint32_t>(row) * textcols * 2];
        for (int col = 0; col < textcols; ++col, cell += 2) {
            termcell c = monochrome ? monochromecell(cell[1]) : colourcell(cell[1]);
            c.glyph = ascii ? static_cast<char32_t>(cp437toascii(cell[0])) : cp437tounicode(cell[0]);
            frame.at(left + col, top + row) = c;
        }
    }

    frame.cursor = cursorfor(m.cursorstart, m.cursorend);
    bool onscreen = m.cursorcol >= 0 && m.cursorcol < textcols && m.cursorrow >= 0 && m.cursorrow < rows;
    frame.cursor.visible = frame.cursor.visible && onscreen;
    frame.cursor.col = left + m.cursorcol;
    frame.cursor.row = top + m.cursorrow;
    return true;
}

}  // namespace pc
