// PC keyboard scan codes and the character codes the keyboard BIOS gives with them, shared by
// every front-end (headless key names, terminal decoder, window key events).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/machine/machine.h"

namespace pc {

// Extended keys: character code 0 with these scan codes.
enum class pckey : std::uint8_t {
    f1 = 0x3B,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,  // 3Bh..44h
    f11 = 0x85,
    f12 = 0x86,
    shiftf1 = 0x54,  // 54h..5Dh, Shift-F11/F12 87h/88h
    ctrlf1 = 0x5E,   // 5Eh..67h, Ctrl-F11/F12 89h/8Ah
    altf1 = 0x68,    // 68h..71h, Alt-F11/F12 8Bh/8Ch
    home = 0x47,
    up = 0x48,
    pgup = 0x49,
    left = 0x4B,
    right = 0x4D,
    end = 0x4F,
    down = 0x50,
    pgdn = 0x51,
    ins = 0x52,
    del = 0x53,
};

enum class modifier { none, shift, ctrl, alt };

// F1..F12 (n = 1..12) with a modifier.
keystroke functionkey(int n, modifier m);
// Cursor and editing keys (home, up, ..., del): character 0 and their scan code.
keystroke extendedkey(pckey k);
// A character typed on the keyboard (code page 437 code) with the scan code of its key on a
// US layout; Enter 13/1Ch, ESC 27/01h, Backspace 8/0Eh, Tab 9/0Fh, blank 32/39h.
keystroke characterkey(std::uint8_t cp437);

// Key names of WORDSHOW_KEYS: a single character stands for itself; Esc, Enter, Backspace,
// Tab, Space, Left, Right, Up, Down, Home, End, PgUp, PgDn, Ins, Del, F1..F12, and S-, C-, A-
// before an F key. Case of the names is not significant.
std::optional<keystroke> keybyname(std::string_view name);

// Names compared without regard to case, as the key names are.
bool sameletters(std::string_view a, std::string_view b);

}  // namespace pc
