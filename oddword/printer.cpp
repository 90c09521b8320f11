#include "oddword/printer.h"

#include <cstdio>

#include "oddword/clocktext.h"
#include "oddword/definitions.h"

namespace {

constexpr std::int16_t lastentry = definitioncount - 1;

// Type 4 is "hh:mm:ss.cc": the hundredths are the digits at 9 and 10.
constexpr std::int16_t clocktype = 4;
constexpr int hundredthstens = 9;
constexpr int hundredthsunits = 10;

}  // namespace

std::int16_t chooseentry() {
    char clockbuffer[12] = {};
    std::int16_t entry = 100;  // above the last entry, so the clock is read at least once
    while (entry > lastentry) {
        gettimetext(clockbuffer, clocktype);
        entry = std::int16_t(10 * (clockbuffer[hundredthstens] - '0') + (clockbuffer[hundredthsunits] - '0'));
    }
    return entry;
}

void writeentry(std::int16_t entry) {
    // The entry is data, never a format.
    for (const char* ch = definitiontable[entry]; *ch != '\0'; ++ch) std::printf("%c", *ch);
}
