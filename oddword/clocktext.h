// The date and the time of day in eight forms each: types 1 to 7 are texts, type 0 is
// packed decimal (tens in the high four bits, units in the low four).
//
// Worked example, 5 January 1987 at 13:45:02.17:
//   date type 2  "87/01/05"       date type 0  87 01 05 (three bytes, no terminator)
//   time type 6  "01:45:02 PM"    time type 0  13 45 02 17 (four bytes, no terminator)
//
// Results: types 1 to 7 give the address of the text's terminating NUL, type 0 the address just
// past the last packed byte. A type outside 0 to 7 gives the null pointer and the buffer is not
// touched. The buffer carries its capacity: a form that would not fit whole (a text with its
// NUL, or the packed bytes) also gives the null pointer and leaves the buffer as it was.
// 19 characters hold every date form, 12 every time form.
#pragma once
#include <cstdint>
#include <span>

extern const char* const shortmonths[12];
extern const char* const fullmonths[12];

// Pre: month 1 to 12 for types 4 to 7, which look up the month's name.
char* formatdatetext(std::span<char> buffer, std::int16_t type, std::int16_t year,
                     std::int16_t month, std::int16_t day);
char* formattimetext(std::span<char> buffer, std::int16_t type, std::int16_t hours,
                     std::int16_t minutes, std::int16_t seconds, std::int16_t hundredths);

// Read the clock once and format what it gives.
char* getdatetext(std::span<char> buffer, std::int16_t type);
char* gettimetext(std::span<char> buffer, std::int16_t type);
