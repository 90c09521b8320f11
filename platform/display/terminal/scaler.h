// The visual graphics page fitted into the terminal at 4:3 as block symbols, two colours a
// cell. The page is shrunk to a grid of pixels several to a cell (see cellglyphs.h); each cell
// then shows its highest-ranked colour as ink over the most frequent of the others.
//
// The rank is what keeps a word legible: the show draws a word's last size in its foreground
// colour over a trail of earlier sizes in the shadow colour, so the trail covers far more of
// the page than the thin strokes on top of it. Colours rank by how rare they are on the page,
// the rarest first and black always last, and a shrunk pixel or a cell takes the highest
// rank it holds, not the most frequent colour.
#pragma once
#include <array>
#include <cstdint>

#include "platform/display/terminal/cellglyphs.h"
#include "platform/display/terminal/frame.h"
#include "platform/machine/machine.h"

namespace pc {

// rank[c] for colour index c (0..15): black 0; the others 1..15, higher for a colour with
// fewer pixels on the page (equal counts: the higher index above); colours absent from the
// page rank below all that it has.
using colourrank = std::array<std::uint8_t, 16>;

// Shrinks a width x height page of colour indexes to outwidth x outheight and returns the
// page's ranks. Each output pixel takes the highest-ranked colour of its source block, so
// one-pixel strokes survive and win over the larger areas around them (black only where the
// block is all black). Pre: out holds outwidth * outheight bytes; all sizes above 0.
colourrank scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out,
                     int outwidth, int outheight);

// The cell for across * down shrunk pixels (row by row, stride apart): ink the highest-ranked
// colour present, paper the most frequent of the rest (black in a one-colour cell).
termcell cellfor(const std::uint8_t* pixels, int stride, cellshape shape, const colourrank& rank);

// Picture size in cells for a terminal of cols x rows: as large as fits at 4:3, a cell taken
// as twice as tall as wide.
void picturesize(int cols, int rows, int& picturecols, int& picturerows);

// Fills frame (already sized to the terminal) with the visual page, centred on black, cursor
// hidden. A two-colour page shows black and white. False, with the request to enlarge the
// terminal in the frame instead, when the picture would be too small to make out.
bool composepage(const machinestate& m, termframe& frame, cellshape shape);

}  // namespace pc
