#include "platform/power/assemble.h"

#include <cstdlib>

#include "platform/dos/programend.h"
#include "platform/machine/console.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"

namespace pc {

void assemble(adapter fitted, frontend& display, void (*more)()) {
    resetmachine(fitted);
    attachfrontend(&display);
    if (display.paced()) pacewatchedshow();
    observe(moment::pageshown, refreshfrontend);
    if (more != nullptr) more();
    std::atexit(stopfrontend);
    // A machine that cannot be shown has no graphics hardware to offer.
    if (!display.start()) machine().fitted = adapter::none;
    console_start();
    display.refresh();
}

}  // namespace pc
