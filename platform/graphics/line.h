// One-pixel lines and spans on a page of indexed pixels. Nothing outside the page is written.
#pragma once
#include <cstdint>

namespace pc {

struct pagepixels {
    std::uint8_t* pixels;  // row after row
    int width;
    int height;
};

// Bresenham's line from (x0, y0) to (x1, y1), both ends included.
void drawline(const pagepixels& page, int x0, int y0, int x1, int y1, std::uint8_t color);
// Pixels x0..x1 of row y, both ends included.
void drawspan(const pagepixels& page, int x0, int x1, int y, std::uint8_t color);

}  // namespace pc
