// All writes of the kit into screen memory go through here.
#pragma once
#include <cstdint>

#include "platform/machine/farptr.h"

// count bytes (always whole cells); retrace 1: byte by byte, each at the start of a retrace
// with interrupts off; otherwise word moves. Runs backward when source lies below destination.
void screencopy(pc::farptr source, pc::farptr destination, std::uint16_t count,
                std::uint8_t retrace);
