#include "platform/machine/pacing.h"

#include <chrono>
#include <thread>

namespace pc {
namespace {

std::chrono::steady_clock::time_point lastshown;
bool shownbefore = false;

}  // namespace

void holdpage() {
    auto now = std::chrono::steady_clock::now();
    if (shownbefore) {
        auto due = lastshown + std::chrono::milliseconds(minpagetime_ms);
        if (now < due) {
            std::this_thread::sleep_until(due);
            now = std::chrono::steady_clock::now();
        }
    }
    lastshown = now;
    shownbefore = true;
}

void forgetpacing() { shownbefore = false; }

}  // namespace pc
