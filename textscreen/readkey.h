// Keys as Key codes: the character code, or 0x100 + scan code for extended keys.
#pragma once
#include <cstdint>

enum : std::int16_t {
    key_backspace = 8,
    key_enter = 13,
    key_esc = 27,
    key_f10 = 0x144,
    key_left = 0x14B,
};

std::int16_t readkey();
