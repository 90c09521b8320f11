#include "platform/clock/clock.h"

#include <sys/time.h>
#include <time.h>

namespace pc {

namespace {

datesource dateoverride = nullptr;
timesource timeoverride = nullptr;

struct hostclock {
    struct tm local;
    long microseconds;
};

hostclock readhost() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    hostclock c{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &c.local);
    c.microseconds = now.tv_usec;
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
    // A leap second shows as 59: DOS seconds run 0 to 59.
    int seconds = c.local.tm_sec > 59 ? 59 : c.local.tm_sec;
    return dostime{std::uint8_t(c.local.tm_hour), std::uint8_t(c.local.tm_min), std::uint8_t(seconds),
                   std::uint8_t(c.microseconds / 10000)};
}

void setdatesource(datesource source) { dateoverride = source; }
void settimesource(timesource source) { timeoverride = source; }

}  // namespace pc
