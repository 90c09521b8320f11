/*
 * Copies count bytes either as single bytes timed to the retrace or as plain two-byte words, and
 * first picks a direction so that an overlapping move reads each unit before writing over it.
 */
#include "textscreen/screencopy.h"

#include "platform/machine/machine.h"

namespace {

constexpr std::uint16_t statusport = 0x3DA;

// One byte at the start of a retrace of its own, interrupts off only around the move.
void retracemove(pc::farptr from, pc::farptr to) {
    // Waits out a retrace already under way; otherwise the second loop would end at once, possibly
    // near that retrace's end.
    while ((pc::inportb(statusport) & 1) != 0) {}
    pc::disableinterrupts();
    while ((pc::inportb(statusport) & 1) == 0) {}
    pc::memwrite(to, pc::memread(from));
    pc::enableinterrupts();
}

void wordmove(pc::farptr from, pc::farptr to) {
    const std::uint8_t low = pc::memread(from);
    const std::uint8_t high = pc::memread(from + 1);
    pc::memwrite(to, low);
    pc::memwrite(to + 1, high);
}

bool below(pc::farptr a, pc::farptr b) {
    return a.segment < b.segment || (a.segment == b.segment && a.offset < b.offset);
}

}  // namespace

void screencopy(pc::farptr source, pc::farptr destination, std::uint16_t count,
                std::uint8_t retrace) {
    const bool backward = below(source, destination);
    const std::uint16_t unit = retrace == 1 ? 1 : 2;
    const std::uint16_t units = count / unit;
    for (std::uint16_t n = 0; n < units; ++n) {
        // Backward, 6 bytes in word units give the offsets 4, 2, 0.
        const std::uint16_t at = std::uint16_t((backward ? units - 1 - n : n) * unit);
        if (unit == 1) {
            retracemove(source + at, destination + at);
        } else {
            wordmove(source + at, destination + at);
        }
    }
}
