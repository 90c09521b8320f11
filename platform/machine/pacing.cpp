#include "platform/machine/pacing.h"

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/machine/machine.h"

namespace pc {
namespace {

std::chrono::steady_clock::time_point lastshown;
bool shownbefore = false;

// The picture on view. A page that shows the very same picture again changes nothing a viewer
// could wait for, so it is not held: a word drawn all in the background colour passes at
// drawing speed.
std::vector<std::uint8_t> onview;

// True when page differs from the picture on view, which it then becomes.
bool changesview(const std::vector<std::uint8_t>& page) {
    if (page == onview) return false;
    onview = page;
    return true;
}

}  // namespace

void holdpage() {
    const machinestate& m = machine();
    if (m.visualpage >= 0 && m.visualpage < static_cast<int>(m.pages.size()) &&
        !changesview(m.pages[m.visualpage]))
        return;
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

void forgetpacing() {
    shownbefore = false;
    onview.clear();
}

}  // namespace pc
