// The visual graphics page fitted into the terminal at 4:3, two pixels a cell with the upper
// half block: the foreground is the upper pixel, the background the lower one.
#pragma once
#include <cstdint>

#include "platform/display/terminal/frame.h"
#include "platform/machine/machine.h"

namespace pc {

// Shrinks a width x height page of colour indexes to outwidth x outheight. Each output pixel
// takes the colour most frequent among the non-black pixels of its source block, black only
// when the block is all black, so that one-pixel strokes survive the shrinking.
// Pre: out holds outwidth * outheight bytes; all sizes above 0.
void scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out, int outwidth,
               int outheight);

// Picture size in output pixels (cells wide, half cells high) for a terminal of cols x rows:
// as large as fits at 4:3, pixels taken as square (a cell is twice as tall as wide).
void picturesize(int cols, int rows, int& outwidth, int& outheight);

// Fills frame (already sized to the terminal) with the visual page, centred on black, cursor
// hidden. A two-colour page shows black and white. ascii: '#' for cells whose halves differ.
void composepage(const machinestate& m, termframe& frame, bool ascii);

}  // namespace pc
