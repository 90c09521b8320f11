// Window scrolling: 0 left, 1 right (moves in screen memory), 2 up, 3 down (video BIOS).
#pragma once
#include <cstdint>

void scrollwindow(std::int16_t direction, std::int16_t count, std::int16_t left, std::int16_t top,
                  std::int16_t right, std::int16_t bottom, std::int16_t code);
