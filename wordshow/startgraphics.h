#pragma once
#include <cstdint>

extern std::int16_t drivernumber;   // 0 asks for detection; afterwards the detected driver
extern std::int16_t graphicsmode;   // the mode initgraph chose; setgraphmode returns to it

// Opens graphics mode with detection, or writes " Graphics System Error: ..." and ends with 1.
void startgraphics();
