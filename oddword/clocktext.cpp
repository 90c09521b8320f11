/*
 * Writes a date or a time of day into the caller's buffer in the form its type number picks. The
 * two getters read the platform clock and pass its fields to the two formatters, which choose a
 * form and leave the writing to one of two helpers: puttext for printf-style texts, putpacked for
 * packed decimal. Each helper compares the size with the buffer's capacity before it writes, so a
 * refused form leaves no partial output. Nothing is kept between calls.
 */
#include "oddword/clocktext.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/clock/clock.h"

const char* const shortmonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const fullmonths[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

namespace {

// One format text per text type. Date and time type 1 share one, date types 4 and 5 another.
constexpr char sixdigits[] = "%02d%02d%02d";
constexpr char dateslashes[] = "%02d/%02d/%02d";
constexpr char datedashes[] = "%02d-%02d-%02d";
constexpr char monthdayyear[] = "%s %d, %d";
constexpr char daymonthshortyear[] = "%02d %s %02d";
constexpr char daymonthyear[] = "%02d %s %d";
constexpr char timecolons[] = "%02d:%02d:%02d";
constexpr char eightdigits[] = "%02d%02d%02d%02d";
constexpr char timehundredths[] = "%02d:%02d:%02d.%02d";
constexpr char hoursminutes[] = "%02d:%02d";
constexpr char twelvehourseconds[] = "%02d:%02d:%02d %s";
constexpr char twelvehour[] = "%02d:%02d %s";

// Every text of 16-bit fields is far shorter; a longer one is refused, never cut.
constexpr int longesttext = 64;

// 45 gives 4 * 16 + 5, which is 0x45. From 100 on the cast keeps the low 8 bits: 105 gives 165,
// 0xA5, and 160 gives 256, which becomes 0x00.
std::uint8_t packeddecimal(int v) { return std::uint8_t((v / 10) * 16 + v % 10); }

// Formats into a local first so that the caller's buffer is written only when the whole text
// and its terminator fit.
__attribute__((format(printf, 2, 3))) char* puttext(std::span<char> buffer, const char* format,
                                                    ...) {
    char text[longesttext];
    va_list args;
    va_start(args, format);
    int count = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length without the NUL, even when it had to cut the text, so a count
    // of 64 or more shows that the local is incomplete. "87/01/05" has a count of 8 and needs a
    // buffer of 9.
    if (count < 0 || count >= longesttext || std::size_t(count) + 1 > buffer.size()) return nullptr;
    std::memcpy(buffer.data(), text, std::size_t(count) + 1);
    return buffer.data() + count;
}

// The braced list at the call sets n: three bytes for a date, four for a time.
template <std::size_t n>
char* putpacked(std::span<char> buffer, const int (&fields)[n]) {
    if (buffer.size() < n) return nullptr;
    for (std::size_t i = 0; i < n; ++i) buffer[i] = char(packeddecimal(fields[i]));
    return buffer.data() + n;
}

}  // namespace

char* formatdatetext(std::span<char> buffer, std::int16_t type, std::int16_t year,
                     std::int16_t month, std::int16_t day) {
    // Not reduced modulo 100: 2005 gives 105, and %02d then prints all three digits, since its
    // width is a minimum.
    int y = year - 1900;
    // Worked out for every type but used as an index only by types 4 to 7, so month 0 or 13 does
    // not matter to the others.
    int name = month - 1;
    switch (type) {
    case 0: return putpacked(buffer, {y, month, day});
    case 1: return puttext(buffer, sixdigits, y, month, day);
    case 2: return puttext(buffer, dateslashes, y, month, day);
    case 3: return puttext(buffer, datedashes, y, month, day);
    case 4: return puttext(buffer, monthdayyear, shortmonths[name], day, year);
    case 5: return puttext(buffer, monthdayyear, fullmonths[name], day, year);
    case 6: return puttext(buffer, daymonthshortyear, day, shortmonths[name], y);
    case 7: return puttext(buffer, daymonthyear, day, shortmonths[name], year);
    default: return nullptr;
    }
}

char* formattimetext(std::span<char> buffer, std::int16_t type, std::int16_t hours,
                     std::int16_t minutes, std::int16_t seconds, std::int16_t hundredths) {
    // 0 is 12 AM, 12 is 12 PM, 13 to 23 are 01 to 11 PM.
    const char* suffix = hours < 12 ? "AM" : "PM";
    int hour12 = hours < 12 ? hours : hours - 12;
    // Both hour 0 and hour 12 arrive here as 0.
    if (hour12 == 0) hour12 = 12;
    switch (type) {
    case 0: return putpacked(buffer, {hours, minutes, seconds, hundredths});
    case 1: return puttext(buffer, sixdigits, hours, minutes, seconds);
    case 2: return puttext(buffer, timecolons, hours, minutes, seconds);
    case 3: return puttext(buffer, eightdigits, hours, minutes, seconds, hundredths);
    case 4: return puttext(buffer, timehundredths, hours, minutes, seconds, hundredths);
    case 5: return puttext(buffer, hoursminutes, hours, minutes);
    case 6: return puttext(buffer, twelvehourseconds, hour12, minutes, seconds, suffix);
    case 7: return puttext(buffer, twelvehour, hour12, minutes, suffix);
    default: return nullptr;
    }
}

char* getdatetext(std::span<char> buffer, std::int16_t type) {
    pc::dosdate now = pc::dos_getdate();
    return formatdatetext(buffer, type, std::int16_t(now.year), now.month, now.day);
}

char* gettimetext(std::span<char> buffer, std::int16_t type) {
    pc::dostime now = pc::dos_gettime();
    return formattimetext(buffer, type, now.hours, now.minutes, now.seconds, now.hundredths);
}
