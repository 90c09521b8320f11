// What the running terminal can do, from the locale, COLORTERM and terminfo (TERM).
#pragma once
#include <cstddef>

#include "platform/display/terminal/session.h"

namespace pc {

// Strings that take and give back the terminal's screen, ready to write (padding removed).
struct terminalstrings {
    char enter[96] = "";
    char leave[96] = "";
};

void readterminalinfo(terminalfacts& facts, const keystringquery& keys, terminalstrings& strings);

}  // namespace pc
