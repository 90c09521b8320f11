/*
 * A zero character code marks an extended key: F10, scan code 0x44, gives 0x144.
 */
#include "textscreen/readkey.h"

#include "platform/machine/keyboard.h"

std::int16_t readkey() {
    const std::uint16_t k = pc::bios_readkey();
    const std::uint8_t ascii = k & 0xFF;
    return ascii != 0 ? std::int16_t(ascii) : std::int16_t(0x100 + (k >> 8));
}
