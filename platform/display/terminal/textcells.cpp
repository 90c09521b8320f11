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

// Keeps a size such as "80 x 25" on one line of the request; shown as a blank.
constexpr char keeptogether = '\x01';

void writeline(termframe& frame, int row, std::string_view text) {
    if (row < 0 || row >= frame.rows) return;
    int col = frame.cols > static_cast<int>(text.size())
                  ? (frame.cols - static_cast<int>(text.size())) / 2
                  : 0;
    for (char ch : text) {
        if (col >= frame.cols) break;
        frame.at(col++, row).glyph = ch == keeptogether ? U' ' : static_cast<unsigned char>(ch);
    }
}

// Lays text out by words in lines of at most width (at least 1) cells, each centred on its
// row from row down, written only when frame is given; a word longer than a line is cut
// into pieces. Returns how many lines it takes.
int wrapped(const char* text, int width, termframe* frame, int row) {
    int lines = 0;
    const char* p = text;
    while (true) {
        while (*p == ' ') ++p;
        if (*p == 0) break;
        const char* end = p;
        for (const char* next = p; *next != 0;) {
            const char* wordend = next;
            while (*wordend != 0 && *wordend != ' ') ++wordend;
            if (wordend - p > width) break;
            end = wordend;
            next = wordend;
            while (*next == ' ') ++next;
        }
        if (end == p) end = p + width;
        if (frame != nullptr)
            writeline(*frame, row + lines, std::string_view(p, static_cast<std::size_t>(end - p)));
        ++lines;
        p = end;
    }
    return lines;
}

// The request to enlarge the terminal, longest first; each shorter one leaves words out. Its
// sentences begin on lines of their own where the terminal is tall enough, else run on. A
// lead of its own, when not empty; the size needed; the size now; how to leave.
struct wording {
    const char* lead;
    const char* need;
    const char* now;
    const char* leave;
};
constexpr wording requests[] = {
    {"Please enlarge the terminal to", "at least %d\x01x\x01%d cells.",
     "(It is %d\x01x\x01%d now.)", "Ctrl+C leaves the program."},
    {"", "Enlarge the terminal to %d\x01x\x01%d.", "It is %d\x01x\x01%d now.", "Ctrl+C leaves."},
    {"", "Enlarge to %d\x01x\x01%d.", "Now %d\x01x\x01%d.", "Ctrl+C leaves."},
};
constexpr int requestcount = sizeof requests / sizeof requests[0];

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
    frame.cursor.visible = false;
    if (frame.cols < 1 || frame.rows < 1) return;
    // The first way of putting it that the terminal shows whole; failing all, the shortest
    // run on, as far as it goes.
    for (int i = 0; i < requestcount; ++i) {
        const wording& w = requests[i];
        char sentences[4][64];
        std::snprintf(sentences[0], sizeof sentences[0], "%s", w.lead);
        std::snprintf(sentences[1], sizeof sentences[1], w.need, cols, rows);
        std::snprintf(sentences[2], sizeof sentences[2], w.now, frame.cols, frame.rows);
        std::snprintf(sentences[3], sizeof sentences[3], "%s", w.leave);
        char runon[256];
        std::snprintf(runon, sizeof runon, "%s %s %s %s", sentences[0], sentences[1], sentences[2],
                      sentences[3]);
        int lines = 0;
        for (const char* sentence : sentences) lines += wrapped(sentence, frame.cols, nullptr, 0);
        if (lines <= frame.rows) {
            int row = (frame.rows - lines) / 2;
            for (const char* sentence : sentences)
                row += wrapped(sentence, frame.cols, &frame, row);
            return;
        }
        lines = wrapped(runon, frame.cols, nullptr, 0);
        if (lines <= frame.rows || i == requestcount - 1) {
            wrapped(runon, frame.cols, &frame, lines <= frame.rows ? (frame.rows - lines) / 2 : 0);
            return;
        }
    }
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
