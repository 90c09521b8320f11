// The pace of a watched show: the PC took about this long to draw a page, so a shown page stays
// on view at least this long before the next one replaces it.
#pragma once

namespace pc {

constexpr int minpagetime_ms = 25;

// Page observer: waits until the picture before has been on view minpagetime_ms. The first
// page after power-on (or forgetpacing) is not held, nor is a page that shows the very picture
// already on view, nor one shown while a key waits in the keyboard buffer.
void holdpage();
void forgetpacing();

// A watched show: holdpage on every shown page, and the rounds of what it reads counted, so
// that a show whose whole round changes nothing on view is known to be still.
void pacewatchedshow();
// True when a whole round of the show's input, from one reading from the start to the next,
// put no new picture on view: going on would only draw the same screen again and again.
// Ends with the first page that changes the view, and with forgetpacing.
bool showisstill();

// Test hooks: a clock in microseconds (any origin, never going back) read instead of the
// host's, and a wait (in milliseconds, the time left rounded up) called instead of the
// attached front-end's hold; null restores the host's.
using pacingclock = long long (*)();
using pacingwait = void (*)(int ms);
void setpacingclock(pacingclock clock, pacingwait wait);

}  // namespace pc
