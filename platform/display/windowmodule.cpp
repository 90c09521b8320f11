/*
 * Looks up entry points in the window module at run time, and turns a failed lookup into a
 * front-end that carries the reason. windowfrommodule gets its table of functions through
 * loadmodule, which calls windowmoduleentry with missingwindow as the place for the message.
 */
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

const windowentry* loadmodule() {
    static const windowentry* entry = nullptr;
    static bool tried = false;
    // A failed load is remembered as well: later calls get null at once, and missingwindow keeps
    // the reason from the first try.
    if (tried) return entry;
    tried = true;
    auto find = reinterpret_cast<const windowentry* (*)()>(
        windowmoduleentry(windowentryname, "no window", missingwindow));
    entry = find ? find() : nullptr;
    return entry;
}

}  // namespace

// WORDSHOW_WINDOWMODULE is relative to the program's own folder, in the build tree as installed.
void* windowmoduleentry(const char* entry, const char* lost, nodisplay& missing) {
    char why[PATH_MAX + 128];
    void* found = programmoduleentry(WORDSHOW_WINDOWMODULE, entry, why, sizeof why);
    if (!found)
        std::snprintf(missing.why, sizeof missing.why,
                      "%s: %s: the window module cannot be loaded: %s\n",
                      program_invocation_short_name, lost, why);
    return found;
}

bool desktopnamed() {
    return envsetting("DISPLAY") || envsetting("WAYLAND_DISPLAY") || envsetting("SDL_VIDEODRIVER");
}

frontend* windowfrommodule(bool required) {
    const windowentry* entry = loadmodule();
    if (!entry) return required ? &missingwindow : nullptr;
    // With required set, available() is not asked, so the display is handed over even where it
    // might say no.
    if (required || entry->available()) return entry->display();
    return nullptr;
}

}  // namespace pc
