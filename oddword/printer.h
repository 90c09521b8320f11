// The definition printer: the entry named by the hundredths of the clock, written to standard
// output one character at a time.
#pragma once
#include <cstdint>

// Reads the clock until its hundredths are 34 or less, with no pause between readings, and
// gives them as the entry number.
std::int16_t chooseentry();

// Writes definitiontable[entry] exactly, through formatted output; write failures are ignored.
// Pre: entry 0 to 34.
void writeentry(std::int16_t entry);
