// What the running terminal can do, from the locale, COLORTERM and terminfo (TERM).
#pragma once
#include <cstddef>
#include <cstdint>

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
// TERM says) gets whole cells, as its usual fonts have no half blocks, or half blocks where
// its loaded font is known to have them. The machine setting
// WORDSHOW_CELLS (auto, half, quadrants, sextants, braille; null is auto) overrides; without
// UTF-8 it is ASCII whatever the setting.
cellshape terminalcellshape(const char* setting, bool utf8);
// The values WORDSHOW_CELLS takes (null and empty are auto).
constexpr const char* cellsettings = "auto, half, quadrants, sextants, braille";
bool cellsettingknown(const char* setting);
// The block symbols the Linux text console is known to draw: none known (it is not the
// console, as far as can be told), none at all (a font without even the full block: ASCII
// cells), the full block alone, or the half blocks too.
enum class consoleblocks : std::uint8_t { none, ascii, full, halves };
cellshape choosecellshape(const char* setting, const char* term, const char* termprogram,
                          bool multiplexed, bool utf8, consoleblocks console);

// What the console's font draws, from the characters of its Unicode table.
consoleblocks blocksinfont(const char32_t* characters, std::size_t count);
// Where standard output is one of the kernel's virtual terminals, what its loaded font draws
// (full when its table cannot be read); none elsewhere.
consoleblocks kernelconsole();

}  // namespace pc
