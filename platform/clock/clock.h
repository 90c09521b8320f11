// DOS get date (21h/2Ah) and get time (21h/2Ch): the host's local date and time of day.
// The clock is read once per call. Tests replace the source with a sequence of readings.
// A wait on the clock stands for a program watching the timer tick.
#pragma once
#include <cstdint>

namespace pc {

struct dosdate {
    std::uint16_t year;    // CX: full year
    std::uint8_t month;    // DH: 1..12
    std::uint8_t day;      // DL: 1..31
    std::uint8_t weekday;  // AL: 0 Sunday .. 6
};

struct dostime {
    std::uint8_t hours;       // CH: 0..23
    std::uint8_t minutes;     // CL: 0..59
    std::uint8_t seconds;     // DH: 0..59
    std::uint8_t hundredths;  // DL: 0..99
};

dosdate dos_getdate();
dostime dos_gettime();

// Sleeps, without using the processor, until the clock has moved on by this many hundredths
// from the start of the hundredth of its last dos_gettime reading, and never longer than that
// many hundredths: a clock that stands still or goes back holds the caller no longer. Returns
// at once when that moment has passed already.
void waitclock(int hundredths);

// Test hooks: a source called instead of the host clock, a wait called instead of sleeping;
// null restores the host's.
using datesource = dosdate (*)();
using timesource = dostime (*)();
using clockwait = void (*)(int hundredths);
void setdatesource(datesource source);
void settimesource(timesource source);
void setclockwait(clockwait wait);

}  // namespace pc
