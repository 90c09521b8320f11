// The page drawn on and the page shown. Showing a page is the moment the front-end, the
// pacing and the recording see it.
#include <chrono>
#include <thread>

#include "platform/display/frontend.h"
#include "platform/graphics.h"
#include "platform/graphicsstate.h"
#include "platform/machine.h"
#include "platform/record.h"

namespace pc {
namespace {

std::chrono::steady_clock::time_point lastshown;
bool shownbefore = false;

}  // namespace

void setactivepage(int page) {
    machinestate& m = machine();
    // A one-page mode draws on its only page whatever is asked.
    if (!graph.inmode || m.geometry.pages <= 1) return;
    if (page < 0 || page >= m.geometry.pages) return;
    m.activepage = page;
}

void setvisualpage(int page) {
    machinestate& m = machine();
    if (!graph.inmode) return;
    if (page >= 0 && page < m.geometry.pages) m.visualpage = page;
    m.pagedirty = true;
    if (m.display != nullptr) {
        auto now = std::chrono::steady_clock::now();
        if (m.paced && shownbefore) {
            auto due = lastshown + std::chrono::milliseconds(minpagetime_ms);
            if (now < due) {
                std::this_thread::sleep_until(due);
                now = std::chrono::steady_clock::now();
            }
        }
        lastshown = now;
        shownbefore = true;
        m.display->refresh();
    }
    recordshownpage();
}

}  // namespace pc
