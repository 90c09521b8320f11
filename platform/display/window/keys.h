// The window's key events as the PC's keyboard BIOS would give them. Printable characters come
// from the host's text input (so the host's layout, Shift and Caps Lock apply) and go through
// code page 437; every other key comes from its key press. The key press of a printable key is
// therefore left to the text that follows it, and a key press the PC takes as a key (Ctrl+A,
// Alt+A) drops that text, so no key is delivered twice.
#pragma once
#include <SDL_keycode.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine/machine.h"

namespace pc {

struct keyaction {
    enum kind {
        text,        // the key's character arrives as text input: deliver that
        key,         // deliver stroke; drop any text of this key press
        none,        // nothing for the PC; drop any text of this key press
        fullscreen,  // F11 or Alt+Enter: the front-end toggles full screen
        scaling,     // Shift+F11: the front-end steps to the next way of scaling
    } what = none;
    keystroke stroke{};
};

// One key press: SDL key code and the SDL modifier state (KMOD_*) at that moment.
keyaction translatekey(SDL_Keycode key, std::uint16_t mods);

// Text input (UTF-8) as keystrokes, one per character that code page 437 has; others are
// ignored. Returns how many were stored in out (at most room).
std::size_t translatetext(std::string_view utf8, keystroke* out, std::size_t room);

}  // namespace pc
