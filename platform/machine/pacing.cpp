#include "platform/machine/pacing.h"

#include <chrono>
#include <thread>

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"

namespace pc {
namespace {

pacingclock clockoverride = nullptr;
pacingwait waitoverride = nullptr;

long long nowus() {
    if (clockoverride) return clockoverride();
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The front-end holds the page, taking in keys meanwhile; with none, a plain sleep.
void waitms(int ms) {
    if (waitoverride) {
        waitoverride(ms);
    } else if (frontend* display = attachedfrontend()) {
        display->hold(ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

long long lastshown = 0;
bool shownbefore = false;

// The rounds of the show's input: whether one has begun, whether the view has changed since it
// began, and whether the last whole round changed nothing.
bool roundbegun = false;
bool changedthisround = false;
bool stillround = false;
// Whether a page has changed the view since forgetpacing: the first one always counts.
bool viewtaken = false;

// True when the page just shown changed the picture on view. A page that shows the very same
// picture again changes nothing a viewer could wait for, so it is not held: a word drawn all
// in the background colour passes at drawing speed.
bool changesview(const machinestate& m) {
    if (viewtaken && m.shownchange.empty()) return false;
    viewtaken = true;
    changedthisround = true;
    stillround = false;
    return true;
}

void roundbegins() {
    stillround = roundbegun && !changedthisround;
    roundbegun = true;
    changedthisround = false;
}

}  // namespace

void holdpage() {
    const machinestate& m = machine();
    if (!changesview(m)) return;
    long long now = nowus();
    // A key already typed ends the show's watching: the word is only finished so that the key
    // can be noticed, and holding it would keep the viewer waiting for what they left.
    if (shownbefore && m.keybuffer.empty()) {
        long long due = lastshown + minpagetime_ms * 1000LL;
        // Never less than the time left: a wait of whole milliseconds is rounded up.
        if (now < due) {
            waitms(static_cast<int>((due - now + 999) / 1000));
            now = nowus();
        }
    }
    lastshown = now;
    shownbefore = true;
}

void forgetpacing() {
    shownbefore = false;
    viewtaken = false;
    roundbegun = changedthisround = stillround = false;
}

void pacewatchedshow() {
    observe(moment::pageshown, holdpage);
    observe(moment::readfromstart, roundbegins);
}

bool showisstill() { return stillround; }

void setpacingclock(pacingclock clock, pacingwait wait) {
    clockoverride = clock;
    waitoverride = wait;
}

}  // namespace pc
