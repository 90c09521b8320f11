// The kit's start-up: adapter test and the state every write of the kit reads.
#pragma once
#include <cstdint>

#include "platform/machine/farptr.h"

extern std::int16_t iscolor;      // 1 when the start-up video mode is not 7
extern std::int16_t egafound;     // egapresent() at start-up
extern std::uint8_t retracewait;  // 1: every write waits for the display retrace (a CGA)
extern pc::farptr screenbase;     // B800:0000 in colour modes, B000:0000 in mode 7

void videosetup();
std::int16_t egapresent();
