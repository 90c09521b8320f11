// Keyboard BIOS (16h/00h) and DOS check-standard-input-status (21h/0Bh).
#pragma once
#include <cstdint>

#include "machine.h"

namespace pc {

// 16h/00h: waits for a keystroke; AH = scan code, AL = character code.
std::uint16_t bios_readkey();
// 21h/0Bh: true when a keystroke is waiting. Never blocks.
bool dos_keywaiting();
// Front-ends and tests put keystrokes into the BIOS buffer.
void pushkey(keystroke k);

// Called when the keyboard BIOS is about to wait for a key, after the display has shown the
// screen: the screen the user is reading stays in the recording. Null: nothing to call.
extern void (*keywaitwatcher)();

}  // namespace pc
