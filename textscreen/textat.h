// Text at a screen position, written straight into screen memory.
#pragma once
#include <cstdint>

// column 0..79, row 0..24, text colour code 0..255, width 0..80 cells. The text is padded
// with blanks to width or cut at it. The format is checked by the compiler.
void textat(std::int16_t column, std::int16_t row, std::int16_t code, std::int16_t width,
            const char* format, ...) __attribute__((format(printf, 5, 6)));
