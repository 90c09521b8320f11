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
#include <vector>

#include "platform/display/terminal/cellglyphs.h"
#include "platform/display/terminal/frame.h"
#include "platform/machine/machine.h"

namespace pc {

// rank[c] for colour index c (0..15): black 0; the others 1..15, higher for a colour with
// fewer pixels on the page (equal counts: the higher index above); colours absent from the
// page rank below all that it has.
using colourrank = std::array<std::uint8_t, 16>;

// The source pixels first..last - 1 of output pixel o of n over a length of size: blocks cover
// the source without overlapping when shrinking, and are one pixel when enlarging.
void blockspan(int o, int n, int size, int& first, int& last);

// The ranks of a page with count[c] pixels of colour c.
colourrank rankcolours(const std::array<long, 16>& count);

// Shrinks a width x height page of colour indexes to outwidth x outheight and returns the
// page's ranks. Each output pixel takes the highest-ranked colour of its source block, so
// one-pixel strokes survive and win over the larger areas around them (black only where the
// block is all black). The counts of colours 1..15 it ranks by go to counts when given (black's
// is not kept: runs of black are passed over). Pre: out holds outwidth * outheight bytes; all
// sizes above 0.
colourrank scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out,
                     int outwidth, int outheight, std::array<long, 16>* counts = nullptr);

// The cell for across * down shrunk pixels (row by row, stride apart): ink the highest-ranked
// colour present, paper the most frequent of the rest (black in a one-colour cell).
termcell cellfor(const std::uint8_t* pixels, int stride, cellshape shape, const colourrank& rank);

// Picture size in cells for a terminal of cols x rows: as large as fits at 4:3, a cell taken
// as twice as tall as wide.
void picturesize(int cols, int rows, int& picturecols, int& picturerows);

// Fills frame (already sized to the terminal) with the visual page, centred on black, cursor
// hidden. A two-colour page shows black and white. False, with the request to enlarge the
// terminal in the frame instead, when the picture would be too small to make out.
// counts as scalepage's, when the page was scaled.
bool composepage(const machinestate& m, termframe& frame, cellshape shape,
                 std::array<long, 16>* counts = nullptr);

// The visual page kept as cells from page to page: a page that changed in a box derives only
// the cells whose pixels lie under it. The colours' ranks come from the whole page's colour
// counts, which are kept up to date from the box as well; a change that moves the ranks, or
// one over most of the page, makes every cell anew.
class pagecells {
public:
    // The next compose makes every cell anew.
    void forget() { known_ = false; }

    // Brings frame to the visual page as composepage makes it, given that the page differs
    // from the one composed last only within change (ignored when nothing is known). changed
    // gets the frame's cells that may differ from before. False as composepage.
    bool compose(const machinestate& m, const pagebox& change, termframe& frame, cellshape shape,
                 cellbox& changed);

private:
    bool whole(const machinestate& m, termframe& frame, cellshape shape, cellbox& changed);

    bool known_ = false;
    int width_ = 0, height_ = 0, colors_ = 0, framecols_ = 0, framerows_ = 0;
    cellshape shape_ = cellshape::quadrants;
    std::vector<std::uint8_t> page_;  // the page as composed last
    std::array<long, 16> count_{};    // its pixels of each colour
    colourrank rank_{};
    std::vector<std::uint16_t> sets_;   // the colours under each shrunk pixel of a change
    std::vector<std::uint8_t> scaled_;  // the shrunk pixels under a change
};

}  // namespace pc
