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
    int col = frame.cols > static_cast<int>(text.size())
                  ? (frame.cols - static_cast<int>(text.size())) / 2
                  : 0;
    for (char ch : text) {
        if (col >= frame.cols) break;
        frame.at(col++, row).glyph = static_cast<unsigned char>(ch);
    }
}

bool blankglyph(std::uint8_t ch) { return ch == 0x00 || ch == 0x20 || ch == 0xFF; }

// Nothing would be lost by leaving the row off the terminal: no character and black behind
// it. A cursor idle on such a row (the command keys screen leaves it at the top left) holds
// nothing either; a prompt's cursor stands on the prompt's row.
bool blankrow(const machinestate& m, std::uint32_t base, int row) {
    const std::uint8_t* cell =
        &m.videomemory[base + static_cast<std::uint32_t>(row) * textcols * 2];
    for (int col = 0; col < textcols; ++col, cell += 2)
        if (!blankglyph(cell[0]) || (cell[1] & 0x70) != 0) return false;
    return true;
}

}  // namespace

void composetoosmall(termframe& frame, int cols, int rows) {
    for (termcell& c : frame.cells) c = termcell{};
    char need[48];
    char now[48];
    std::snprintf(need, sizeof need, "at least %d x %d cells.", cols, rows);
    std::snprintf(now, sizeof now, "(It is %d x %d now.)", frame.cols, frame.rows);
    int top = frame.rows > 4 ? (frame.rows - 4) / 2 : 0;
    writeline(frame, top, "Please enlarge the terminal to");
    writeline(frame, top + 1, need);
    writeline(frame, top + 2, now);
    writeline(frame, top + 3, "Ctrl+C leaves the program.");
    frame.cursor.visible = false;
}

termcursor cursorfor(std::uint8_t start, std::uint8_t end) {
    termcursor c;
    int first = start & 0x1F;
    c.visible = (start & 0x20) == 0 && first <= end;
    c.style = end - first + 1 <= 3 ? cursorstyle::underline : cursorstyle::block;
    return c;
}

bool composetext(const machinestate& m, termframe& frame, bool ascii, bool allrows, int& from) {
    std::uint32_t base = static_cast<std::uint32_t>(textsegment()) * 16 - videomemorybase;
    int first = 0, last = textrows - 1;
    while (first < textrows && blankrow(m, base, first)) ++first;
    while (last > first && blankrow(m, base, last)) --last;
    const int needed = first < textrows ? last - first + 1 : 1;
    if (frame.cols < textcols || frame.rows < needed) {
        composetoosmall(frame, textcols, needed);
        return false;
    }
    // A terminal shorter than the screen shows its rows from the top, as few of the blank ones
    // at its top left out as will let the last row that holds anything in.
    const int rows = frame.rows < textrows ? frame.rows : textrows;
    const int top = (frame.rows - rows) / 2;
    const int start = first < textrows && last >= rows ? last - rows + 1 : 0;
    if (start != from) allrows = true;
    from = start;
    const int left = (frame.cols - textcols) / 2;
    if (allrows)
        for (termcell& c : frame.cells) c = termcell{};

    bool monochrome = m.videomode == 7;
    for (int row = from; row < from + rows; ++row) {
        if (!allrows && !m.textrowdirty[static_cast<std::size_t>(row)]) continue;
        const std::uint8_t* cell =
            &m.videomemory[base + static_cast<std::uint32_t>(row) * textcols * 2];
        for (int col = 0; col < textcols; ++col, cell += 2) {
            termcell c = monochrome ? monochromecell(cell[1]) : colourcell(cell[1]);
            c.glyph =
                ascii ? static_cast<char32_t>(cp437toascii(cell[0])) : cp437tounicode(cell[0]);
            frame.at(left + col, top + row - from) = c;
        }
    }

    frame.cursor = cursorfor(m.cursorstart, m.cursorend);
    bool onscreen = m.cursorcol >= 0 && m.cursorcol < textcols && m.cursorrow >= from &&
                    m.cursorrow < from + rows;
    frame.cursor.visible = frame.cursor.visible && onscreen;
    frame.cursor.col = left + m.cursorcol;
    frame.cursor.row = top + m.cursorrow - from;
    return true;
}

}  // namespace pc
