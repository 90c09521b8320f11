/*
 * Turns SDL key presses and UTF-8 text into keystrokes of a character and a scan code.
 * translatekey tests a press in a fixed order: the front-end's own keys, function keys, the few
 * control keys, cursor keys, then printable ones, which become a Ctrl or Alt stroke or are left to
 * text input. translatetext turns that text into strokes through code page 437. Neither keeps
 * state between calls, so the caller must act on the returned kind.
 */
#include "platform/display/window/keys.h"

#include "platform/charset/cp437.h"
#include "platform/machine/keytable.h"

namespace pc {

namespace {

keyaction give(keystroke k) { return {keyaction::key, k}; }

keyaction give(std::uint8_t ascii, std::uint8_t scan) { return give(keystroke{ascii, scan}); }

modifier functionmodifier(std::uint16_t mods) {
    // The BIOS looks at Alt first, then Ctrl, then Shift.
    if (mods & KMOD_ALT) return modifier::alt;
    if (mods & KMOD_CTRL) return modifier::ctrl;
    if (mods & KMOD_SHIFT) return modifier::shift;
    return modifier::none;
}

// Cursor keys, with the Ctrl forms of the enhanced keyboard's BIOS.
keyaction cursorkey(pckey k, std::uint16_t mods) {
    // Ctrl with up, down, insert or delete has no code of its own here and falls through to the
    // plain key's stroke.
    if (mods & KMOD_CTRL) {
        switch (k) {
        case pckey::left: return give(0, 0x73);
        case pckey::right: return give(0, 0x74);
        case pckey::end: return give(0, 0x75);
        case pckey::pgdn: return give(0, 0x76);
        case pckey::home: return give(0, 0x77);
        case pckey::pgup: return give(0, 0x84);
        default: break;
        }
    }
    return give(extendedkey(k));
}

// k is set even when a keypad key returns false, so it counts only after true. With Num Lock on,
// the press goes on to translatekey's text branch.
bool cursorfor(SDL_Keycode key, bool numlock, pckey& k) {
    switch (key) {
    case SDLK_HOME: k = pckey::home; return true;
    case SDLK_UP: k = pckey::up; return true;
    case SDLK_PAGEUP: k = pckey::pgup; return true;
    case SDLK_LEFT: k = pckey::left; return true;
    case SDLK_RIGHT: k = pckey::right; return true;
    case SDLK_END: k = pckey::end; return true;
    case SDLK_DOWN: k = pckey::down; return true;
    case SDLK_PAGEDOWN: k = pckey::pgdn; return true;
    case SDLK_INSERT: k = pckey::ins; return true;
    case SDLK_DELETE: k = pckey::del; return true;
    // The keypad without Num Lock.
    case SDLK_KP_7: k = pckey::home; return !numlock;
    case SDLK_KP_8: k = pckey::up; return !numlock;
    case SDLK_KP_9: k = pckey::pgup; return !numlock;
    case SDLK_KP_4: k = pckey::left; return !numlock;
    case SDLK_KP_6: k = pckey::right; return !numlock;
    case SDLK_KP_1: k = pckey::end; return !numlock;
    case SDLK_KP_2: k = pckey::down; return !numlock;
    case SDLK_KP_3: k = pckey::pgdn; return !numlock;
    case SDLK_KP_0: k = pckey::ins; return !numlock;
    case SDLK_KP_PERIOD: k = pckey::del; return !numlock;
    default: return false;
    }
}

// Ctrl with a printable key: the control codes the BIOS has.
keyaction ctrlkey(SDL_Keycode key) {
    // Letters give codes 1 to 26: Ctrl+C is 'c' - 'a' + 1 = 3, with the scan code of the letter's
    // key.
    if (key >= SDLK_a && key <= SDLK_z)
        return give(static_cast<std::uint8_t>(key - SDLK_a + 1),
                    characterkey(static_cast<std::uint8_t>(key)).scan);
    switch (key) {
    case SDLK_LEFTBRACKET: return give(0x1B, 0x1A);
    case SDLK_BACKSLASH: return give(0x1C, 0x2B);
    case SDLK_RIGHTBRACKET: return give(0x1D, 0x1B);
    case SDLK_6: return give(0x1E, 0x07);
    case SDLK_MINUS: return give(0x1F, 0x0C);
    // An empty action has kind none, so the key's text is dropped as well.
    default: return {};
    }
}

// Alt with a printable key: character 0 and the key's scan code (digits 78h..81h).
keyaction altkey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return give(0, characterkey(static_cast<std::uint8_t>(key)).scan);
    // The digit row runs from 1 to 9 and then 0: 5 gives 78h + 4 = 7Ch, 9 gives 80h, and 0 follows
    // below with 81h.
    if (key >= SDLK_1 && key <= SDLK_9)
        return give(0, static_cast<std::uint8_t>(0x78 + (key - SDLK_1)));
    switch (key) {
    case SDLK_0: return give(0, 0x81);
    case SDLK_MINUS: return give(0, 0x82);
    case SDLK_EQUALS: return give(0, 0x83);
    default: return {};
    }
}

}  // namespace

keyaction translatekey(SDL_Keycode key, std::uint16_t mods) {
    bool alt = mods & KMOD_ALT;
    bool ctrl = mods & KMOD_CTRL;
    bool shift = mods & KMOD_SHIFT;

    // Taken before the switch below, which would hand the PC a plain Enter.
    if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) return {keyaction::fullscreen, {}};
    // F11 with Alt or Ctrl falls through to the next test and reaches the PC as a function key.
    if (key == SDLK_F11 && !alt && !ctrl)
        return {shift ? keyaction::scaling : keyaction::fullscreen, {}};
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return give(functionkey(static_cast<int>(key - SDLK_F1) + 1, functionmodifier(mods)));

    switch (key) {
    case SDLK_ESCAPE: return give(characterkey(27));
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return ctrl ? give(0x0A, 0x1C) : give(characterkey(13));
    case SDLK_BACKSPACE: return ctrl ? give(0x7F, 0x0E) : give(characterkey(8));
    case SDLK_TAB: return shift ? give(0, 0x0F) : give(characterkey(9));
    default: break;
    }

    pckey k;
    // Must precede the text tests: Delete is key code 127 without the scancode bit and would
    // otherwise end as text.
    if (cursorfor(key, mods & KMOD_NUM, k)) return cursorkey(k, mods);

    if (key >= 32 && key < 127) {
        // Ctrl is tested first, so Ctrl+Alt+A gives the stroke of Ctrl+A.
        if (ctrl) return ctrlkey(key);
        // Right Alt is AltGr on most layouts: the character it makes is text.
        if (mods & KMOD_LALT) return altkey(key);
        if (mods & KMOD_GUI) return {};  // the host's shortcuts
        return {keyaction::text, {}};
    }
    // Keypad characters with Num Lock, and keys of other layouts, arrive as text.
    if ((key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PERIOD) || (key & SDLK_SCANCODE_MASK) == 0)
        return ctrl || (mods & (KMOD_LALT | KMOD_GUI)) ? keyaction{}
                                                       : keyaction{keyaction::text, {}};
    // What remains is known to SDL by scan code only, such as Shift pressed by itself.
    return {};
}

std::size_t translatetext(std::string_view utf8, keystroke* out, std::size_t room) {
    std::size_t n = 0;
    // Text left over once out is full is not converted.
    for (std::size_t i = 0; i < utf8.size() && n < room;) {
        auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow, and the next line strips its marker bits. For
        // C3h A9h, one follows: 3 << 6 | 29h = E9h.
        int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t ch = more == 3 ? b & 0x07 : more == 2 ? b & 0x0F : more == 1 ? b & 0x1F : b;
        ++i;
        // Text that ends inside a character leaves more above 0, which the test below drops.
        for (; more > 0 && i < utf8.size(); --more, ++i)
            ch = ch << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        if (more > 0 || ch < 32 || ch == 127) continue;  // cut short, or a control character
        int code = unicodetocp437(ch);
        if (code >= 0) out[n++] = characterkey(static_cast<std::uint8_t>(code));
    }
    return n;
}

}  // namespace pc
