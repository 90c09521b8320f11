// The show's pacing on a clock that only its own waits move: every hold the pacing asks for is
// kept, in milliseconds, and moves the clock on by as much. Made after the machine is reset,
// it starts the pacing afresh (the first page is not held); the host's clock comes back when
// it goes.
#pragma once
#include <vector>

#include "platform/machine/pacing.h"

struct heldpages {
    heldpages() {
        clockus = 1000000;
        waits.clear();
        pc::forgetpacing();
        pc::setpacingclock(now, wait);
    }
    ~heldpages() { pc::setpacingclock(nullptr, nullptr); }
    heldpages(const heldpages&) = delete;
    heldpages& operator=(const heldpages&) = delete;

    static long long now() { return clockus; }
    static void wait(int ms) {
        waits.push_back(ms);
        clockus += ms * 1000LL;
    }

    static inline long long clockus = 0;
    static inline std::vector<int> waits;
};
