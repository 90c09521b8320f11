// The machine's 80x25 text screen as terminal cells: code page 437 glyphs, attribute colours,
// the blink bit, and the console cursor in the shape setcursorshape gave it.
#pragma once
#include "platform/display/terminal/frame.h"
#include "platform/machine/machine.h"

namespace pc {

// Fills frame (already sized to the terminal) from screen memory, centred with black around
// it. allrows false: only the rows marked in textrowdirty (the rest of frame is kept). A
// terminal shorter than the screen still shows it when the rows that hold anything (a
// character, a colour behind it) fit: blank rows at its top and bottom are left off, and the
// cursor with them when it is on one. from is the screen row at the terminal's top, kept by
// the caller from one frame to the next: when it moves, every row is composed again. A
// terminal too small for even that gets the request to enlarge it, naming the size needed,
// and then the result is false. ascii: plain ASCII glyphs for a terminal without UTF-8.
bool composetext(const machinestate& m, termframe& frame, bool ascii, bool allrows, int& from);

// Clears frame to black and asks, centred, for a terminal of at least cols x rows cells,
// telling its size now and that Ctrl+C leaves meanwhile: wrapped by words, and worded
// shorter where it must be, so that all of it shows down to about 12 x 5 cells (below that,
// as much as fits).
void composetoosmall(termframe& frame, int cols, int rows);

// The terminal cursor for the PC's cursor shape (start and end scan line): hidden when bit 5
// of start is set or start lies below end; an underline when three lines or fewer, else a
// block.
termcursor cursorfor(std::uint8_t start, std::uint8_t end);

}  // namespace pc
