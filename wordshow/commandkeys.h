#pragma once
#include <cstdint>

// The text screen of command keys. 1: stop the program; 0: go on with the display (graphics
// mode re-entered).
std::int16_t commandkeys();
