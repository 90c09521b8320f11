// The settings a user gives in the environment (WORDSHOW_DISPLAY, DISPLAY, SDL_RENDER_DRIVER...).
// An empty one is none, as a shell's NAME= leaves it, so a setting can be cleared without being
// unset. Inline, so that the window's module, which takes no code of the options, reads them
// the same way.
#pragma once
#include <cstdlib>

namespace pc {

// The value of the setting name; null when it is unset or empty.
inline const char* envsetting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? value : nullptr;
}

}  // namespace pc
