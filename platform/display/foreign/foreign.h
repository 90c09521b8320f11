// The picture drawn into an X window made by another program (a screen saver's, given by its
// id, or the screen's root window): no window of our own and no keys. The picture fills the
// window at 4:3, letterboxed in black, and follows its size, in whatever visual the window has:
// true colour of any depth, or a colour map (8-bit PseudoColor), in which the PC's sixteen
// colours are allocated as long as the picture shows. The window going away ends the program
// with status 0. The module exports this apart from the window display, under its own
// name.
#pragma once

#include "platform/machine/frontend.h"

namespace pc {

struct foreignentry {
    // The display for window (an X window id; 0: the root window of DISPLAY's screen), which
    // its messages call name, as the program's others do; with showfps, the frame rate in a
    // corner of the picture (framerate.h).
    frontend* (*display)(unsigned long window, const char* name, bool showfps);
};
constexpr const char* foreignentryname = "wordshowforeignentry";

frontend* foreigndisplay(unsigned long window, const char* name, bool showfps);

}  // namespace pc

extern "C" const pc::foreignentry* wordshowforeignentry();
