// The block symbols a cell of the page is drawn with, and how many page pixels each cell
// stands for. A cell shows two colours: the ink on the pixels of its mask, the paper on the
// rest. Mask bits count row by row from the top left: bit (row * across + column).
#pragma once
#include <cstdint>

namespace pc {

enum class cellshape : std::uint8_t {
    ascii,      // '#' where ink and paper share a cell: terminals without UTF-8
    whole,      // 1 x 1: a blank or the full block, all the Linux console's fonts draw
    half,       // 1 x 2: upper and lower half blocks, in nearly every font
    quadrants,  // 2 x 2: U+2596..U+259F, in nearly every font
    sextants,   // 2 x 3: U+1FB00..U+1FB3B, only where the terminal draws them
    braille,    // 2 x 4: U+2800..U+28FF, dots with gaps between them
};

struct cellgrid {
    int across;
    int down;
};

cellgrid gridof(cellshape shape);

// The symbol whose ink covers exactly the mask's pixels. Mask 0 and the full mask are a blank
// (the caller paints such a cell in its paper or ink as background; of whole cells, those
// that are not black are full blocks in their ink, since a console's backgrounds are never
// bright).
char32_t glyphfor(cellshape shape, unsigned mask);

}  // namespace pc
