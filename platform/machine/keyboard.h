// Keyboard BIOS (16h/00h) and DOS check-standard-input-status (21h/0Bh).
#pragma once
#include <cstdint>

#include "platform/machine/machine.h"

namespace pc {

// 16h/00h: waits for a keystroke; AH = scan code, AL = character code. Before it waits, the
// front-end shows the screen and moment::keywait is announced.
std::uint16_t bios_readkey();
// 21h/0Bh: true when a keystroke is waiting. Never blocks.
bool dos_keywaiting();
// Front-ends and tests put keystrokes into the BIOS buffer.
void pushkey(keystroke k);

}  // namespace pc
