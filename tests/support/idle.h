// Whether a process has gone idle: the processor time it has used, read from /proc, and a wait
// until a whole second passes without it using any.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

// The clock ticks, user and system, the process has used so far; -1 when it is gone.
inline long long processorticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    std::size_t close = s.rfind(')');
    if (close == std::string::npos) return -1;
    unsigned long long utime = 0, stime = 0;
    // Fields after the command: state is field 3, utime 14, stime 15.
    std::sscanf(s.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu",
                &utime, &stime);
    return static_cast<long long>(utime + stime);
}

// True once a whole second passes without the process using a tick, within ms. meanwhile()
// is called between looks (and must take about 50 ms, or nothing: the wait then sleeps).
inline bool becomesidle(pid_t pid, int ms, const std::function<void()>& meanwhile = {}) {
    using clock_type = std::chrono::steady_clock;
    const auto deadline = clock_type::now() + std::chrono::milliseconds(ms);
    long long before = processorticks(pid);
    auto since = clock_type::now();
    while (clock_type::now() < deadline) {
        if (meanwhile)
            meanwhile();
        else
            usleep(50000);
        long long now = processorticks(pid);
        if (now < 0) return false;
        if (now != before) {
            before = now;
            since = clock_type::now();
        } else if (clock_type::now() - since >= std::chrono::seconds(1)) {
            return true;
        }
    }
    return false;
}
