// Keyboard BIOS (16h/00h) and DOS check-standard-input-status (21h/0Bh).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/machine/machine.h"

namespace pc {

// 16h/00h: waits for a keystroke; AH = scan code, AL = character code. Before it waits, the
// front-end shows the screen and moment::keywait is announced.
std::uint16_t bios_readkey();
// 21h/0Bh: true when a keystroke is waiting. Never blocks.
bool dos_keywaiting();
// The BIOS buffer holds keybufferkeys keystrokes, as the PC's does. A key typed while it is
// full is lost: false, and the front-end's bell rings for the first key lost since the buffer
// last took one, so a long paste is one short sound and memory stays the same.
constexpr std::size_t keybufferkeys = 15;
// Front-ends and tests put keystrokes into the BIOS buffer.
bool pushkey(keystroke k);
// A run that ends at its first key (a screen saver's): end is called once a key is there for
// the program, by the key test or the key read, instead of the key being handed over. Null
// (the default) hands keys over.
void endatfirstkey(void (*end)());

}  // namespace pc
