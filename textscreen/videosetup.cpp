/*
 * Derives the state for screen writes from the current mode and adapter, so a later mode change
 * needs another videosetup call.
 */
#include "textscreen/videosetup.h"

#include "platform/machine/videobios.h"
#include "textscreen/attrmap.h"

std::int16_t iscolor = 0;
std::int16_t egafound = 0;
std::uint8_t retracewait = 0;
pc::farptr screenbase{};

void videosetup() {
    const std::uint8_t mode = pc::bios_getvideomode();
    iscolor = mode != 7 ? 1 : 0;
    egafound = egapresent();
    retracewait = egafound == 0 && iscolor == 1 ? 1 : 0;
    // Modes 0 and 2 take map 1 too, yet keep segment B800.
    setattrmap(iscolor == 0 || mode == 0 || mode == 2 ? 1 : 0);
    screenbase = pc::mkfp(iscolor == 1 ? 0xB800 : 0xB000, 0);
}

// Only an EGA-class BIOS touches CX on this request.
std::int16_t egapresent() { return pc::bios_egainfo(0xFFFF) != 0xFFFF ? 1 : 0; }
