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

frontend* foreignwindow(unsigned long window) {
#ifdef WORDSHOW_FOREIGN
    char lost[64];
    std::snprintf(lost, sizeof lost, "no picture in window 0x%lx", window);
    auto find = reinterpret_cast<const foreignentry* (*)()>(
        windowmoduleentry(foreignentryname, lost, missing));
    if (find) return find()->display(window);
#else
    std::snprintf(missing.why, sizeof missing.why,
                  "%s: no picture in window 0x%lx: built without drawing into X windows\n",
                  program_invocation_short_name, window);
#endif
    return &missing;
}

}  // namespace pc
