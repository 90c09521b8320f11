// A terminal frame: what every cell of the terminal shows, and the writer that turns the
// difference between the frame on screen and the next one into the bytes that change it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/terminal/colour.h"

namespace pc {

struct termcell {
    char32_t glyph = U' ';
    std::uint8_t fg = 7;  // PC colour 0..15
    std::uint8_t bg = 0;  // PC colour 0..15
    bool blink = false;
    bool operator==(const termcell&) const = default;
};

// DECSCUSR cursor styles: CSI n SP q.
enum class cursorstyle : std::uint8_t { block = 1, underline = 3 };

struct termcursor {
    bool visible = false;
    int col = 0;  // zero-based terminal cell
    int row = 0;
    cursorstyle style = cursorstyle::underline;
    bool operator==(const termcursor&) const = default;
};

struct termframe {
    int cols = 0;
    int rows = 0;
    std::vector<termcell> cells;  // row by row
    termcursor cursor;

    void resize(int c, int r);  // every cell blank on black
    termcell& at(int col, int row) { return cells[static_cast<std::size_t>(row * cols + col)]; }
    const termcell& at(int col, int row) const {
        return cells[static_cast<std::size_t>(row * cols + col)];
    }
};

// Cells col0..col1 - 1 of rows row0..row1 - 1; empty when it holds none.
struct cellbox {
    int col0 = 0, row0 = 0, col1 = 0, row1 = 0;
    bool empty() const { return col0 >= col1 || row0 >= row1; }
    bool operator==(const cellbox&) const = default;
};
// The smallest box holding both (an empty one adds nothing).
cellbox join(const cellbox& a, const cellbox& b);

// A synchronized-output bracket, so that a terminal that knows it shows what is written inside
// at once (terminals without it ignore the private mode). beginsync opens one in out and
// returns where it began; endsync closes it, or takes it away again when nothing was written
// inside, and tells whether anything was.
std::size_t beginsync(std::string& out);
bool endsync(std::string& out, std::size_t begun);

// Appends to out the bytes that turn the terminal from shown into next, inside synchronized
// output brackets (terminals without them ignore the private mode): only the cells that
// differ, or every cell when shown is of another size (a cleared shown frame forces a full
// repaint). Nothing is appended when nothing changed. Afterwards shown equals next. within:
// the only cells that may differ, the others not even looked at (null: any may).
void writeframe(const termframe& next, termframe& shown, colourdepth depth, std::string& out,
                const cellbox* within = nullptr);

}  // namespace pc
