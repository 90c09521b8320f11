#include "platform/display/windowmodule.h"

#include <limits.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/display/nodisplay.h"
#include "platform/display/window/window.h"
#include "platform/dos/programmodule.h"
#include "platform/options/environment.h"

namespace pc {

namespace {

// The window display when its module is missing.
nodisplay missingwindow;

// WORDSHOW_WINDOWMODULE is relative to the program's own folder, in the build tree as installed.
const windowentry* loadmodule() {
    static const windowentry* entry = nullptr;
    static bool tried = false;
    if (tried) return entry;
    tried = true;
    char why[PATH_MAX + 128];
    auto find = reinterpret_cast<const windowentry* (*)()>(
        programmoduleentry(WORDSHOW_WINDOWMODULE, windowentryname, why, sizeof why));
    if (!find) {
        std::snprintf(missingwindow.why, sizeof missingwindow.why,
                      "%s: no window: the window module cannot be loaded: %s\n",
                      program_invocation_short_name, why);
        return nullptr;
    }
    entry = find();
    return entry;
}

}  // namespace

bool desktopnamed() {
    return envsetting("DISPLAY") || envsetting("WAYLAND_DISPLAY") || envsetting("SDL_VIDEODRIVER");
}

frontend* windowfrommodule(bool required) {
    const windowentry* entry = loadmodule();
    if (!entry) return required ? &missingwindow : nullptr;
    if (required || entry->available()) return entry->display();
    return nullptr;
}

}  // namespace pc
