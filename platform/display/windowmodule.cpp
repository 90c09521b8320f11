#include "platform/display/windowmodule.h"

#include <limits.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/display/window/window.h"
#include "platform/dos/programend.h"
#include "platform/dos/programmodule.h"

namespace pc {

namespace {

char whynot[PATH_MAX + 256] = "";

bool set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// WORDSHOW_WINDOWMODULE is relative to the program's own folder, in the build tree as installed.
const windowentry* loadmodule()
{
    static const windowentry* entry = nullptr;
    static bool tried = false;
    if (tried)
        return entry;
    tried = true;
    char why[PATH_MAX + 128];
    auto find = reinterpret_cast<const windowentry* (*)()>(
        programmoduleentry(WORDSHOW_WINDOWMODULE, windowentryname, why, sizeof why));
    if (!find) {
        std::snprintf(whynot, sizeof whynot, "%s: no window: the window module cannot be loaded: %s\n",
                      program_invocation_short_name, why);
        return nullptr;
    }
    entry = find();
    return entry;
}

// The window display when its module is missing: the machine then has no graphics hardware.
class nowindow final : public frontend {
public:
    bool start() override { return false; }
    void stop() override
    {
        if (whynot[0]) {
            std::fflush(stdout);
            std::fputs(whynot, stderr);
            whynot[0] = 0;
        }
    }
    bool paced() const override { return false; }
    void refresh() override {}
    void pollkeys() override {}
    void waitkeys() override { dosexit(3); }   // no key can ever come
};

nowindow missingwindow;

}  // namespace

bool desktopnamed()
{
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

frontend* windowfrommodule(bool required)
{
    const windowentry* entry = loadmodule();
    if (!entry)
        return required ? &missingwindow : nullptr;
    if (required || entry->available())
        return entry->display();
    return nullptr;
}

}  // namespace pc
