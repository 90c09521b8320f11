/*
 * Hands both scan lines to the video BIOS as bytes.
 */
#include "textscreen/cursorshape.h"

#include "platform/machine/videobios.h"

void setcursorshape(std::int16_t start, std::int16_t end) {
    pc::bios_setcursortype(std::uint8_t(start), std::uint8_t(end));
}
