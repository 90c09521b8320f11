// The machine's 80x25 text screen as terminal cells: code page 437 glyphs, attribute colours,
// the blink bit, and the console cursor in the shape setcursorshape gave it.
#pragma once
#include "platform/display/terminal/frame.h"
#include "platform/machine/machine.h"

namespace pc {

// Fills frame (already sized to the terminal) from screen memory, centred with black around
// it. allrows false: only the rows marked in textrowdirty (the rest of frame is kept). A
// terminal one row short still shows the screen when its last row is blank (black, no
// character, no cursor), from the top; a smaller one gets the request to enlarge it instead,
// and then the result is false. ascii: plain ASCII glyphs for a terminal without UTF-8.
bool composetext(const machinestate& m, termframe& frame, bool ascii, bool allrows);

// Clears frame to black and asks, centred, for a terminal of at least cols x rows cells.
void composetoosmall(termframe& frame, int cols, int rows);

// The terminal cursor for the PC's cursor shape (start and end scan line): hidden when bit 5
// of start is set or start lies below end; an underline when three lines or fewer, else a
// block.
termcursor cursorfor(std::uint8_t start, std::uint8_t end);

}  // namespace pc
