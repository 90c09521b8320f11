// WORDSHOW_DISPLAY, and WORDSHOW_PIXELS and WORDSHOW_CELLS for the terminal, are read here and
// nowhere else.
#include <cstdio>
#include <cstring>

#include "platform/display/choose.h"
#include "platform/display/headless.h"
#include "platform/display/terminal/capabilities.h"
#include "platform/display/terminal/terminal.h"
#ifdef WORDSHOW_WINDOW
#include "platform/display/windowmodule.h"
#endif
#include "platform/options/environment.h"

namespace pc {

namespace {
headless headlessdisplay;

#ifdef WORDSHOW_WINDOW
constexpr const char* accepted = "auto, headless, terminal, window";
#else
constexpr const char* accepted = "auto, headless, terminal";
#endif
// WORDSHOW_PIXELS: how the terminal shows graphics pages. The one list of accepted values,
// read by the choice and by the message that names them. Unset and empty are auto.
struct pixelsvalue {
    const char* name;
    terminalpixels how;
};
constexpr pixelsvalue pixelsvalues[] = {
    {"auto", terminalpixels::automatic},
    {"kitty", terminalpixels::protocol},
    {"sixel", terminalpixels::sixel},
    {"cells", terminalpixels::cells},
};

// False, and the accepted values named, for a value not known.
bool choosepixels() {
    const char* value = envsetting("WORDSHOW_PIXELS");
    if (value == nullptr) value = "auto";
    for (const pixelsvalue& v : pixelsvalues) {
        if (std::strcmp(value, v.name) == 0) {
            setterminalpixels(v.how);
            return true;
        }
    }
    std::fprintf(stderr, "WORDSHOW_PIXELS: unknown value \"%s\"; accepted values: ", value);
    const char* separator = "";
    for (const pixelsvalue& v : pixelsvalues) {
        std::fprintf(stderr, "%s%s", separator, v.name);
        separator = ", ";
    }
    std::fprintf(stderr, "\n");
    return false;
}

// WORDSHOW_CELLS: the symbols of the terminal's cells; unset and empty are auto. False for a
// value not known.
bool choosecells() {
    const char* value = envsetting("WORDSHOW_CELLS");
    if (!cellsettingknown(value)) {
        std::fprintf(stderr, "WORDSHOW_CELLS: unknown value \"%s\"; accepted values: %s\n", value,
                     cellsettings);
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

    if (std::strcmp(setting, "terminal") == 0 || (automatic && terminalavailable()))
        return terminaldisplay();

    if (std::strcmp(setting, "headless") == 0) {
        if (!headlessdisplay.setkeys(keys)) return nullptr;
        return &headlessdisplay;
    }
    // Nothing here can show the machine: a front-end whose start fails, so the machine has no
    // graphics hardware.
    if (automatic) return terminaldisplay();
    std::fprintf(stderr, "WORDSHOW_DISPLAY: unknown value \"%s\"; accepted values: %s\n", setting,
                 accepted);
    return nullptr;
}

}  // namespace pc
