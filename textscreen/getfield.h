// Single-line field entry through the console.
#pragma once
#include <cstdint>

// buffer: a terminated string whose length is the field's length. column, row: console
// position (1-based) of the field's first cell. mode: the keys the field takes as characters,
// as fieldtakes (textscreen/fieldkeys.h) tells. Returns 0 after Enter or a full field, -1
// after ESC.
std::int16_t getfield(char* buffer, std::int16_t column, std::int16_t row, std::int16_t mode);
