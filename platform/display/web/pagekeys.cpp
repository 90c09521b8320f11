/*
 * Sorts the page's key numbers into three separate ranges; k is left untouched when none fits.
 */
#include "platform/display/web/web.h"

#include "platform/machine/keytable.h"

namespace pc {

bool pagekeystroke(int code, keystroke& k) {
    if (code > 0 && code < 0x100) {
        k = characterkey(std::uint8_t(code));
        return true;
    }
    if (code > 0x100 && code < 0x200) {
        k = {0, std::uint8_t(code - 0x100)};
        return true;
    }
    const int n = code & 0xFF;
    const int mod = (code >> 8) & 0xFF;
    // The mask refuses higher bits, as in 2000Ah; 1010Ah passes with n 10 and mod 1, Shift+F10.
    if ((code & ~0xFFFF) == 0x10000 && n >= 1 && n <= 12 && mod <= 3) {
        k = functionkey(n, static_cast<modifier>(mod));
        return true;
    }
    return false;
}

}  // namespace pc
