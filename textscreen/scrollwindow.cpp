/*
 * Moves a window of text sideways by copying each row's cells, attributes included, through
 * screencopy, and up or down through the video BIOS, which fills the freed rows with the attribute
 * mapped from code. Other directions do nothing.
 */
#include "textscreen/scrollwindow.h"

#include "platform/machine/videobios.h"
#include "textscreen/attrmap.h"
#include "textscreen/screencopy.h"
#include "textscreen/videosetup.h"

// Sideways moves copy each row's stretch within screen memory: the copy's direction rule keeps
// the overlap intact. Pre: the moved stretch stays on its row.
void scrollwindow(std::int16_t direction, std::int16_t count, std::int16_t left, std::int16_t top,
                  std::int16_t right, std::int16_t bottom, std::int16_t code) {
    if (direction == 0 || direction == 1) {
        // With left 10, direction 0 and count 3 the stretch lands at column 7; columns it vacates
        // keep their old contents.
        const int shift = direction == 0 ? -count : count;
        const std::uint16_t bytes = std::uint16_t((right - left + 1) * 2);
        for (int row = top; row <= bottom; ++row) {
            const pc::farptr from = screenbase + std::uint16_t(row * 160 + left * 2);
            const pc::farptr to = screenbase + std::uint16_t(row * 160 + (left + shift) * 2);
            screencopy(from, to, bytes, retracewait);
        }
        return;
    }
    // The mask drops bit 7, so 0x9E picks the same entry as 0x1E.
    const std::uint8_t attr = attrmap[code & 0x7F];
    if (direction == 2) {
        pc::bios_scrollup(std::uint8_t(count), attr, std::uint8_t(top), std::uint8_t(left),
                          std::uint8_t(bottom), std::uint8_t(right));
    } else if (direction == 3) {
        pc::bios_scrolldown(std::uint8_t(count), attr, std::uint8_t(top), std::uint8_t(left),
                            std::uint8_t(bottom), std::uint8_t(right));
    }
}
