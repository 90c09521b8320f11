#include "platform/display/foreignwindow.h"

#include <cerrno>
#include <cstdio>

#ifdef WORDSHOW_FOREIGN
#include "platform/display/foreign/foreign.h"
#include "platform/display/windowmodule.h"
#endif
#include "platform/display/nodisplay.h"

namespace pc {

namespace {

// What stands for the picture when it cannot be drawn.
nodisplay missing;

}  // namespace

frontend* foreignwindow(unsigned long window, bool showfps) {
    // The window as every message of the run calls it, the module's own included.
    char what[64] = "the root window";
    if (window != 0) std::snprintf(what, sizeof what, "window 0x%lx", window);
#ifdef WORDSHOW_FOREIGN
    char lost[96];
    std::snprintf(lost, sizeof lost, "no picture in %s", what);
    auto find = reinterpret_cast<const foreignentry* (*)()>(
        windowmoduleentry(foreignentryname, lost, missing));
    if (find) return find()->display(window, what, showfps);
#else
    (void)showfps;
    std::snprintf(missing.why, sizeof missing.why,
                  "%s: no picture in %s: built without drawing into X windows\n",
                  program_invocation_short_name, what);
#endif
    return &missing;
}

}  // namespace pc
