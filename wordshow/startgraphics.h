#pragma once
#include <cstdint>

#include "platform/graphics/graphics.h"

extern std::int16_t drivernumber;  // 0 asks for detection; afterwards the detected driver
extern std::int16_t graphicsmode;  // the mode initgraph chose; setgraphmode returns to it

// Opens graphics mode with detection, or writes " Graphics System Error: ..." and ends with 1.
void startgraphics();

// The drivers and fonts linked into the program, in the order they are registered.
struct linkedimages {
    const void* cgadriver;
    const void* egavgadriver;
    const void* triplexfont;
    const void* sansseriffont;
};

// The images this program is built with.
inline const linkedimages builtinimages = {
    pc::cgadriverimage,
    pc::egavgadriverimage,
    pc::triplexfontimage,
    pc::sansseriffontimage,
};

// Registers the four images in order. False at the first refusal; the later ones are then
// not offered.
bool registerimages(const linkedimages& images);

// The word show from the kit's start-up to closegraph. The exit status: 1 when a registration
// is refused (nothing written), 0 after the show. A failed graphics start ends the program
// from within (startgraphics). Pre: the machine is powered on.
int wordshowmain(const linkedimages& images);
