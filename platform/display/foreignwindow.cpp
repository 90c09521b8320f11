#include "platform/display/foreignwindow.h"

#include <limits.h>

#include <cerrno>
#include <cstdio>

#ifdef WORDSHOW_FOREIGN
#include "platform/display/foreign/foreign.h"
#include "platform/dos/programmodule.h"
#endif
#include "platform/display/nodisplay.h"

namespace pc {

namespace {

// What stands for the picture when it cannot be drawn.
nodisplay missing;

}  // namespace

frontend* foreignwindow(unsigned long window) {
#ifdef WORDSHOW_FOREIGN
    char why[PATH_MAX + 128];
    auto find = reinterpret_cast<const foreignentry* (*)()>(
        programmoduleentry(WORDSHOW_WINDOWMODULE, foreignentryname, why, sizeof why));
    if (find) return find()->display(window);
    std::snprintf(missing.why, sizeof missing.why,
                  "%s: no picture in window 0x%lx: the window module cannot be loaded: %s\n",
                  program_invocation_short_name, window, why);
#else
    std::snprintf(missing.why, sizeof missing.why,
                  "%s: no picture in window 0x%lx: built without drawing into X windows\n",
                  program_invocation_short_name, window);
#endif
    return &missing;
}

}  // namespace pc
