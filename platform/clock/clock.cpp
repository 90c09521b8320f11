/*
 * Turns the host's local time into DOS date and time fields, and sleeps relative to the last time
 * reading. A time read from the host leaves the start of its hundredth in lasthundredth, and
 * waitclock counts from there; date readings and replaced time sources leave it alone. The
 * overrides and lasthundredth are plain globals without a lock.
 */
#include "platform/clock/clock.h"

#include <sys/time.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

namespace pc {

namespace {

datesource dateoverride = nullptr;
timesource timeoverride = nullptr;
clockwait waitoverride = nullptr;

constexpr long long microsecondsperhundredth = 10000;

// The start of the hundredth the last time reading fell in, in host microseconds; -1 before
// the first reading.
long long lasthundredth = -1;

long long hostmicroseconds() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec;
}

struct hostclock {
    struct tm local;
    long microseconds;
    long long microsecondsofepoch;
};

hostclock readhost() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    hostclock c{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &c.local);
    c.microseconds = now.tv_usec;
    c.microsecondsofepoch = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec;
    return c;
}

}  // namespace

dosdate dos_getdate() {
    if (dateoverride) return dateoverride();
    hostclock c = readhost();
    return dosdate{std::uint16_t(c.local.tm_year + 1900), std::uint8_t(c.local.tm_mon + 1),
                   std::uint8_t(c.local.tm_mday), std::uint8_t(c.local.tm_wday)};
}

dostime dos_gettime() {
    if (timeoverride) return timeoverride();
    hostclock c = readhost();
    lasthundredth = c.microsecondsofepoch - c.microsecondsofepoch % microsecondsperhundredth;
    // A leap second shows as 59: DOS seconds run 0 to 59.
    int seconds = c.local.tm_sec > 59 ? 59 : c.local.tm_sec;
    return dostime{std::uint8_t(c.local.tm_hour), std::uint8_t(c.local.tm_min),
                   std::uint8_t(seconds), std::uint8_t(c.microseconds / 10000)};
}

void waitclock(int hundredths) {
    if (waitoverride) {
        waitoverride(hundredths);
        return;
    }
    if (hundredths <= 0) return;
    const long long span = hundredths * microsecondsperhundredth;
    const long long now = hostmicroseconds();
    const long long from =
        lasthundredth >= 0 ? lasthundredth : now - now % microsecondsperhundredth;
    // A reading at 12.345678 s leaves 12.340000, so a wait of 5 aims at 12.390000; called at
    // 12.350000, it sleeps 40000 microseconds. If the host clock was set back, the difference
    // could grow far beyond the request, so span caps it.
    long long left = std::min(from + span - now, span);
    if (left <= 0) return;
    struct timespec rest = {static_cast<time_t>(left / 1000000),
                            static_cast<long>(left % 1000000) * 1000};
    // An interrupted nanosleep writes the time still left into rest, so a signal resumes the wait
    // instead of starting it over.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {}
}

void setdatesource(datesource source) { dateoverride = source; }
void settimesource(timesource source) { timeoverride = source; }
void setclockwait(clockwait wait) { waitoverride = wait; }

}  // namespace pc
