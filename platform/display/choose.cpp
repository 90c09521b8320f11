// WORDSHOW_DISPLAY, and WORDSHOW_PIXELS and WORDSHOW_CELLS for the terminal, are read here and
// nowhere else.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/choose.h"
#include "platform/display/headless.h"
#include "platform/display/terminal/capabilities.h"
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
constexpr const char* pixelsaccepted = "auto, kitty, sixel, cells";

// WORDSHOW_PIXELS: how the terminal shows graphics pages. False for a value not known.
bool choosepixels() {
    const char* value = std::getenv("WORDSHOW_PIXELS");
    terminalpixels how = terminalpixels::automatic;
    if (value == nullptr || *value == 0 || std::strcmp(value, "auto") == 0) {
        how = terminalpixels::automatic;
    } else if (std::strcmp(value, "kitty") == 0) {
        how = terminalpixels::protocol;
    } else if (std::strcmp(value, "sixel") == 0) {
        how = terminalpixels::sixel;
    } else if (std::strcmp(value, "cells") == 0) {
        how = terminalpixels::cells;
    } else {
        std::fprintf(stderr, "WORDSHOW_PIXELS: unknown value \"%s\"; accepted values: %s\n", value, pixelsaccepted);
        return false;
    }
    setterminalpixels(how);
    return true;
}

// WORDSHOW_CELLS: the symbols of the terminal's cells. False for a value not known.
bool choosecells() {
    const char* value = std::getenv("WORDSHOW_CELLS");
    if (!cellsettingknown(value)) {
        std::fprintf(stderr, "WORDSHOW_CELLS: unknown value \"%s\"; accepted values: %s\n", value, cellsettings);
        return false;
    }
    setterminalcells(value);
    return true;
}
}  // namespace

frontend* choosefrontend(const char* setting, const char* keys) {
    if (!choosepixels() || !choosecells()) return nullptr;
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
