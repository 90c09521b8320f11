// What the running terminal can do, from the locale, COLORTERM and terminfo (TERM).
#pragma once
#include <cstddef>

#include "platform/display/terminal/cellglyphs.h"
#include "platform/display/terminal/session.h"

namespace pc {

// Strings that take and give back the terminal's screen, ready to write (padding removed).
struct terminalstrings {
    char enter[96] = "";
    char leave[96] = "";
};

void readterminalinfo(terminalfacts& facts, const keystringquery& keys, terminalstrings& strings);

// Whether TERM names a terminal that can put the cursor anywhere: terminfo knows it, it has
// cursor addressing (cup) and is no hardcopy terminal. TERM unset, "dumb" or unknown is not
// a display: nothing full-screen can be shown there.
bool terminaladdressable();
bool canaddress(const char* term, bool terminfoknown, bool hascup, bool hardcopy);

// The symbols the page is drawn with. Whether the terminal's font has the sextants cannot be
// asked of the terminal; terminals known to draw them themselves are recognised by name
// (TERM, TERM_PROGRAM), and inside tmux or screen the terminal outside is unknown. The Linux
// text console (TERM linux, or standard output a virtual terminal of the kernel's, whatever
// TERM says) gets whole cells: its usual fonts have no half blocks. The machine setting
// WORDSHOW_CELLS (auto, half, quadrants, sextants, braille; null is auto) overrides; without
// UTF-8 it is ASCII whatever the setting.
cellshape terminalcellshape(const char* setting, bool utf8);
// The values WORDSHOW_CELLS takes (null and empty are auto).
constexpr const char* cellsettings = "auto, half, quadrants, sextants, braille";
bool cellsettingknown(const char* setting);
cellshape choosecellshape(const char* setting, const char* term, const char* termprogram,
                          bool multiplexed, bool utf8, bool kernelconsole);

// Whether standard output is one of the kernel's virtual terminals (the text console).
bool onkernelconsole();

}  // namespace pc
