// Single-line field entry through the console.
#pragma once
#include <cstdint>

// buffer: a terminated string whose length is the field's length. column, row: console
// position (1-based) of the field's first cell. mode 0: codes 32..127; other: digits, letters,
// blank. Returns 0 after Enter or a full field, -1 after ESC.
std::int16_t getfield(char* buffer, std::int16_t column, std::int16_t row, std::int16_t mode);
