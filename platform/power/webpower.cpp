// Power-on for the page: the machine always has a VGA, is always watched, and is always shown
// on the page's canvas. No settings are read: a page has no environment and no command line to
// read them from.
#include "platform/power/power.h"

#include <cstdlib>

#include "platform/display/web/web.h"
#include "platform/dos/programend.h"
#include "platform/machine/console.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"

namespace pc {

void poweron(int, char**, const char*) {
    frontend& display = webdisplay();
    resetmachine(adapter::vga);
    attachfrontend(&display);
    pacewatchedshow();
    observe(moment::pageshown, refreshfrontend);
    std::atexit(stopfrontend);
    if (!display.start()) machine().fitted = adapter::none;
    console_start();
    display.refresh();
}

}  // namespace pc
