// The machine put together around a front-end, in the one order every power-on keeps: the
// program's (power.cpp), once its settings are read, and the web page's (webpower.cpp).
#pragma once
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"

namespace pc {

// Fits the adapter and starts in its text mode, attaches the front-end and registers the page
// observers in their order: the pacing where the front-end is watched, the front-end itself,
// then whatever more() registers (the recorder), so that a shown page is held first, then put on
// the screen, then recorded as it was seen. The front-end is stopped at exit; one that cannot
// start leaves the machine without graphics hardware. Then the console starts and the front-end
// shows the first screen.
void assemble(adapter fitted, frontend& display, void (*more)() = nullptr);

}  // namespace pc
