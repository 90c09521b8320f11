// The terminal front-end: the virtual PC shown in the terminal the program runs in, and the
// terminal's keys fed to its keyboard.
#pragma once
#include "platform/display/terminal/answers/replies.h"
#include "platform/machine/frontend.h"

namespace pc {

// How graphics pages are shown, and as images or as which cells (a WORDSHOW_CELLS value, null
// for auto); automatic until set. Set before start().
void setterminalpixels(terminalpixels how);
void setterminalcells(const char* setting);

// True when standard input and output are both terminals.
bool terminalavailable();

// The one terminal front-end. Its start() fails when there is no terminal to take.
frontend* terminaldisplay();

}  // namespace pc
