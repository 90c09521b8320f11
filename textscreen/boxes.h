// Frames and separators. Style 2: double frame; any other: single.
#pragma once
#include <cstdint>

// Edges are inclusive and count from 0; the inside is filled with blanks, so text goes in after
// the box.
void drawbox(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
             std::int16_t code, std::int16_t style);
void drawtee(std::int16_t left, std::int16_t row, std::int16_t right, std::int16_t code,
             std::int16_t style);
void drawpanel(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::int16_t code, std::int16_t style);
