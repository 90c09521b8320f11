// The definition printer: the entry named by the hundredths of the clock, written to standard
// output one character at a time.
#pragma once
#include <cstdint>

// Reads the clock until its hundredths are 34 or less and gives them as the entry number.
// After a reading above 34 it sleeps until the next second begins, so the first reading of
// 34 or less is still the one taken. A clock that has named no entry after 1.5 s of waiting
// (one that stands still) gives its last reading modulo 35.
std::int16_t chooseentry();

// Writes definitiontable[entry] exactly, through formatted output, and flushes it. 0 once the
// whole entry is out; else the errno of the first write that failed (EPIPE: the reader went
// away). Pre: entry 0 to 34.
int writeentry(std::int16_t entry);
