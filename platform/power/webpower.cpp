// Power-on for the page: the machine always has a VGA and is always shown on the page's
// canvas. No settings are read: a page has no environment and no command line to read them from.
#include "platform/power/power.h"

#include "platform/display/web/web.h"
#include "platform/power/assemble.h"

namespace pc {

void poweron(int, char**, const char*) { assemble(adapter::vga, webdisplay()); }

}  // namespace pc
