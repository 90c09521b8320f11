// The graphics layer's own state, shared by its modules (not part of the graphics interface).
#pragma once
#include <cstdint>

namespace pc {

struct graphicsstate {
    bool open = false;    // initgraph succeeded and closegraph has not run since
    bool inmode = false;  // graphics mode in force (cleared by restorecrtmode)
    int driver = 0;       // driver number in use
    int mode = 0;         // graphics mode number in use
    int result = 0;       // what graphresult reports next

    int x = 0, y = 0;         // current position
    int horiz = 0, vert = 2;  // justification: 0 left / bottom, 1 centre, 2 right / top
    int font = 0, direction = 0, charsize = 0;
    // Factors recorded by setusercharsize, and those taken by the last settextstyle: only
    // the latter scale the text.
    int recordmx = 1, recorddx = 1, recordmy = 1, recorddy = 1;
    int scalemx = 1, scaledx = 1, scalemy = 1, scaledy = 1;
    int color = 0;
    int fillpattern = 1, fillcolor = 0;
};

extern graphicsstate graph;

// Settings as initgraph and setgraphmode leave them, for the geometry in force.
void setgraphdefaults();

// The largest colour number of the mode in force.
int maxcolor();

// The active page's pixels, row after row of machine().geometry.width bytes, or null when
// nothing may be drawn (no graphics mode, or the page missing).
std::uint8_t* activepixels();

}  // namespace pc
