// DOS get date (21h/2Ah) and get time (21h/2Ch): the host's local date and time of day.
// The clock is read once per call. Tests replace the source with a sequence of readings.
#pragma once
#include <cstdint>

namespace pc {

struct dosdate {
    std::uint16_t year;     // CX: full year
    std::uint8_t month;     // DH: 1..12
    std::uint8_t day;       // DL: 1..31
    std::uint8_t weekday;   // AL: 0 Sunday .. 6
};

struct dostime {
    std::uint8_t hours;       // CH: 0..23
    std::uint8_t minutes;     // CL: 0..59
    std::uint8_t seconds;     // DH: 0..59
    std::uint8_t hundredths;  // DL: 0..99
};

dosdate dos_getdate();
dostime dos_gettime();

// Test hooks: a source called instead of the host clock; null restores the host clock.
using datesource = dosdate (*)();
using timesource = dostime (*)();
void setdatesource(datesource source);
void settimesource(timesource source);

}  // namespace pc
