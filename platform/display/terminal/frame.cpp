/*
 * Brings a terminal from one frame to the next by walking the cells, skipping those that match and
 * writing the others with as few cursor moves and colour changes as it can. A penstate, local to
 * each writeframe call, predicts the terminal's cursor and colours; moveto, setpen and putglyph
 * each emit bytes and update it together. The cursor is settled after the cells, since drawing
 * moves it. Last, shown is brought up to date, which the next call relies on for its comparison.
 */
#include "platform/display/terminal/frame.h"

#include <algorithm>
#include <cstdio>

#include "platform/charset/cp437.h"

namespace pc {

// The old cells are discarded, not rearranged, and the cursor is left as it was.
void termframe::resize(int c, int r) {
    cols = c;
    rows = r;
    cells.assign(static_cast<std::size_t>(c * r), termcell{});
}

namespace {

// The terminal as the writer last left it: where its cursor is and which colours are set.
struct penstate {
    int col = -1;  // -1: not known (after a line's last column, or at the start)
    int row = -1;
    int fg = -1;  // -1: not known
    int bg = -1;
    int blink = -1;
};

void append(std::string& out, const char* text) { out += text; }

// The terminal counts rows and columns from 1, so cell 0, 0 is sent as 1;1.
void moveto(std::string& out, penstate& pen, int col, int row) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", row + 1, col + 1);
    out += buf;
    pen.col = col;
    pen.row = row;
}

// Names just the attributes that differ from the pen. A new pen differs in all three, so at ansi8
// a default cell first yields ESC [ 25;22;37;40 m. The longest sequence is 39 bytes, within buf.
void setpen(std::string& out, penstate& pen, const termcell& c, colourdepth depth) {
    if (pen.fg == c.fg && pen.bg == c.bg && pen.blink == c.blink) return;
    char buf[48];
    std::size_t n = 0;
    buf[n++] = '\x1b';
    buf[n++] = '[';
    auto separate = [&] {
        // The first two bytes are ESC and [, so a larger n means a parameter already stands there.
        if (n > 2) buf[n++] = ';';
    };
    if (pen.blink != c.blink) {
        separate();
        if (c.blink) {
            buf[n++] = '5';
        } else {
            buf[n++] = '2';
            buf[n++] = '5';
        }
    }
    if (pen.fg != c.fg) {
        separate();
        n += sgrcolour(depth, c.fg, false, buf + n);
    }
    if (pen.bg != c.bg) {
        separate();
        n += sgrcolour(depth, c.bg, true, buf + n);
    }
    buf[n++] = 'm';
    out.append(buf, n);
    pen.fg = c.fg;
    pen.bg = c.bg;
    pen.blink = c.blink;
}

// Needs the cursor to be at a known column; callers move there first when it is not.
void putglyph(std::string& out, penstate& pen, const termframe& frame, char32_t glyph) {
    char buf[4];
    out.append(buf, utf8encode(glyph, buf));
    // At the last column the terminal waits to wrap; its position is then not worth trusting.
    pen.col = pen.col + 1 < frame.cols ? pen.col + 1 : -1;
}

bool samepen(const termcell& c, const penstate& pen) {
    return c.fg == pen.fg && c.bg == pen.bg && c.blink == pen.blink;
}

constexpr const char syncopen[] = "\x1b[?2026h";
constexpr std::size_t syncopenlength = sizeof syncopen - 1;

// Unchanged cells this close ahead are cheaper to send again than to jump over.
constexpr int shortgap = 4;

}  // namespace

std::size_t beginsync(std::string& out) {
    std::size_t begun = out.size();
    out += syncopen;
    return begun;
}

bool endsync(std::string& out, std::size_t begun) {
    // Nothing but the opening bytes has been added, so they are cut off and out is as it was
    // before beginsync. This holds as long as out has not been shortened in between.
    if (out.size() == begun + syncopenlength) {
        out.resize(begun);
        return false;
    }
    out += "\x1b[?2026l";
    return true;
}

cellbox join(const cellbox& a, const cellbox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.col0, b.col0), std::min(a.row0, b.row0), std::max(a.col1, b.col1),
            std::max(a.row1, b.row1)};
}

void writeframe(const termframe& next, termframe& shown, colourdepth depth, std::string& out,
                const cellbox* within) {
    // When the sizes differ, shown is not indexed at all, as its cells do not line up with those
    // of next.
    bool full = shown.cols != next.cols || shown.rows != next.rows ||
                shown.cells.size() != next.cells.size();
    cellbox look{0, 0, next.cols, next.rows};
    // A full repaint ignores within, because every cell has to be sent; otherwise the box is
    // clipped to the frame so that at() stays in range.
    if (within != nullptr && !full)
        look = {std::max(within->col0, 0), std::max(within->row0, 0),
                std::min(within->col1, next.cols), std::min(within->row1, next.rows)};
    const std::size_t begun = beginsync(out);
    // Taken before the reset below, so a full repaint counts as having drawn.
    const std::size_t opened = out.size();
    penstate pen;
    // Clears leftover attributes and hides the cursor while cells are drawn; the cursor part below
    // shows it again if wanted.
    if (full) append(out, "\x1b[0m\x1b[?25l");

    for (int row = look.row0; row < look.row1; ++row) {
        for (int col = look.col0; col < look.col1; ++col) {
            const termcell& cell = next.at(col, row);
            if (!full && cell == shown.at(col, row)) continue;
            if (pen.row != row || pen.col < 0 || pen.col > col) {
                moveto(out, pen, col, row);
            } else if (pen.col < col) {
                // With the pen at column 10 and the next changed cell at 13, cells 10 to 12 are
                // sent again if all have the pen's colours. One of another colour would need a
                // colour change on top, so the cursor jumps instead.
                bool bridge = col - pen.col <= shortgap;
                for (int c = pen.col; bridge && c < col; ++c)
                    bridge = samepen(next.at(c, row), pen);
                if (bridge) {
                    for (int c = pen.col; c < col; ++c)
                        putglyph(out, pen, next, next.at(c, row).glyph);
                } else {
                    moveto(out, pen, col, row);
                }
            }
            setpen(out, pen, cell, depth);
            putglyph(out, pen, next, cell.glyph);
        }
    }

    const termcursor& want = next.cursor;
    const termcursor& had = shown.cursor;
    // Drawing leaves the cursor after the last cell written, so it must be put back even where its
    // wanted position has not changed.
    bool drew = out.size() != opened;
    if (want.visible) {
        if (drew || full || !had.visible || want.col != had.col || want.row != had.row)
            moveto(out, pen, want.col, want.row);
        if (full || !had.visible || want.style != had.style) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\x1b[%d q", static_cast<int>(want.style));
            out += buf;
        }
        if (full || !had.visible) append(out, "\x1b[?25h");
    } else if (had.visible && !full) {
        append(out, "\x1b[?25l");
    }

    endsync(out, begun);
    // Copying the whole frame also gives shown the new size, which ends the full repaints.
    if (full || within == nullptr) {
        shown = next;
        return;
    }
    // Outside the box shown keeps its old cells, so a difference there is still found by a later
    // call that looks at it.
    for (int row = look.row0; row < look.row1; ++row)
        std::copy_n(&next.at(look.col0, row), std::max(look.col1 - look.col0, 0),
                    &shown.at(look.col0, row));
    shown.cursor = next.cursor;
}

}  // namespace pc
