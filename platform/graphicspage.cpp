// The page drawn on and the page shown. Showing a page is the moment the front-end, the
// pacing and the recording see it.
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/display/frontend.h"
#include "platform/graphics.h"
#include "platform/graphicsstate.h"
#include "platform/machine.h"
#include "platform/record.h"

namespace pc {
namespace {

std::chrono::steady_clock::time_point lastshown;
bool shownbefore = false;

// The picture on view, kept while the machine is paced. A page that shows the very same
// picture again changes nothing a viewer could wait for, so it is not held: a word drawn all
// in the background colour passes at drawing speed.
std::vector<std::uint8_t> onview;

// True when page differs from the picture on view, which it then becomes.
bool changesview(const std::vector<std::uint8_t>& page) {
    if (page == onview) return false;
    onview = page;
    return true;
}

// The picture before stays on view at least minpagetime_ms.
void holdpreviouspicture() {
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
        if (m.paced && changesview(m.pages[m.visualpage])) holdpreviouspicture();
        m.display->refresh();
    }
    recordshownpage();
}

}  // namespace pc
