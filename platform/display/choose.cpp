// WORDSHOW_DISPLAY is read here and nowhere else.
#include <cstdio>
#include <cstring>

#include "platform/display/choose.h"
#include "platform/display/headless.h"
#include "platform/display/terminal/terminal.h"
#ifdef WORDSHOW_WINDOW
#include "platform/display/windowmodule.h"
#endif

namespace pc {

namespace {
headless headlessdisplay;

#ifdef WORDSHOW_WINDOW
constexpr const char* accepted = "auto, headless, terminal, window";
#else
constexpr const char* accepted = "auto, headless, terminal";
#endif
}  // namespace

frontend* choosefrontend(const char* setting, const char* keys) {
    if (setting == nullptr || *setting == 0) setting = "auto";
    const bool automatic = std::strcmp(setting, "auto") == 0;

#ifdef WORDSHOW_WINDOW
    // A desktop to open a window on wins over the terminal the program was started from. With
    // no desktop named the window's module is not even loaded.
    const bool window = std::strcmp(setting, "window") == 0;
    if (window || (automatic && desktopnamed())) {
        if (frontend* shown = windowfrommodule(window)) return shown;
    }
#endif

    if (std::strcmp(setting, "terminal") == 0 || (automatic && terminalavailable())) return terminaldisplay();

    if (std::strcmp(setting, "headless") == 0) {
        if (!headlessdisplay.setkeys(keys)) return nullptr;
        return &headlessdisplay;
    }
    // Nothing here can show the machine: a front-end whose start fails, so the machine has no
    // graphics hardware.
    if (automatic) return terminaldisplay();
    std::fprintf(stderr, "WORDSHOW_DISPLAY: unknown value \"%s\"; accepted values: %s\n", setting, accepted);
    return nullptr;
}

}  // namespace pc
