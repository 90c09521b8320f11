// What a field takes from the keyboard, by its mode: the one rule of field entry (getfield),
// and so of what a field typed in can ever hold (a word list's check of its bytes).
#pragma once
#include <cstdint>

// Whether a field of the mode takes key, a key code as readkey gives it, as a character of its
// own. Mode 0: codes 32..127; any other mode: the digits, the letters A..Z and a..z, and the
// blank. No mode takes a control code, a code above 127 or an extended key, and so never 00h,
// a field's terminator.
bool fieldtakes(std::int16_t key, std::int16_t mode);
