#pragma once
#include <cstdint>

// Start and end scan line of the text cursor within a cell.
void setcursorshape(std::int16_t start, std::int16_t end);
