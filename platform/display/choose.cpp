// WORDSHOW_DISPLAY is read here and nowhere else.
#include <cstdio>
#include <cstring>

#include "platform/display/frontend.h"
#include "platform/display/headless.h"

namespace pc {

namespace {
headless headlessdisplay;

constexpr const char* accepted = "auto, headless";
}  // namespace

frontend* choosefrontend(const char* setting, const char* keys) {
    if (setting == nullptr || *setting == 0) setting = "auto";
    const bool automatic = std::strcmp(setting, "auto") == 0;

    // The terminal and window front-ends take their place here, ahead of the headless one.

    if (automatic || std::strcmp(setting, "headless") == 0) {
        if (!headlessdisplay.setkeys(keys)) return nullptr;
        return &headlessdisplay;
    }
    std::fprintf(stderr, "WORDSHOW_DISPLAY: unknown value \"%s\"; accepted values: %s\n", setting, accepted);
    return nullptr;
}

}  // namespace pc
