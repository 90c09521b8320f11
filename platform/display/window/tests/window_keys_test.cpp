// The window's key events as PC keystrokes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/display/window/keys.h"

namespace {

using pc::keyaction;

// Checks two ways into PC keystrokes, a keystroke being a character code with a scan code: a key
// press and its modifiers through pc::translatekey, and UTF-8 text through pc::translatetext. Each
// goes over a table of cases, and the show functions turn results into strings, so that a mismatch
// prints codes a reader can look up. The two meet at printable keys: the press is expected to say
// only "text", and the keystroke itself is checked in the text table. No window is opened; the
// functions are called directly.
struct keycase {
    const char* name;
    SDL_Keycode key;
    std::uint16_t mods;
    keyaction::kind what;
    std::uint8_t ascii;
    std::uint8_t scan;
};

// The kind is used as an index, so the names must stand in the enum's order, and a kind added to
// the enum needs a name here or the read goes past the array's end.
std::string show(const keyaction& a) {
    static const char* kinds[] = {"text", "key", "none", "fullscreen", "scaling"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %02X/%02X", kinds[a.what], a.stroke.ascii, a.stroke.scan);
    return buf;
}

// Expected values take the same path as results, so the two strings differ only where kind or
// codes do: K, 0, 0x3B becomes "key 00/3B".
std::string show(keyaction::kind what, std::uint8_t ascii, std::uint8_t scan) {
    return show(keyaction{what, {ascii, scan}});
}

constexpr auto K = keyaction::key;
constexpr auto T = keyaction::text;
constexpr auto N = keyaction::none;

// Some rows only make sense in pairs. Right Alt counts as Alt for F12 and keypad Enter but leaves
// q to the text input; F11 belongs to the window plain or with Shift, yet Ctrl-F11 goes to the PC
// as 00/89; Num Lock turns keypad 4 from 00/4B into text and leaves the Left key alone.
const keycase keycases[] = {
    // Function keys with the BIOS's Shift, Ctrl and Alt codes; Alt outranks Ctrl outranks Shift.
    {"F1", SDLK_F1, KMOD_NONE, K, 0, 0x3B},
    {"F10", SDLK_F10, KMOD_NONE, K, 0, 0x44},
    {"F12", SDLK_F12, KMOD_NONE, K, 0, 0x86},
    {"Shift-F1", SDLK_F1, KMOD_LSHIFT, K, 0, 0x54},
    {"Shift-F10", SDLK_F10, KMOD_RSHIFT, K, 0, 0x5D},
    {"Ctrl-F11", SDLK_F11, KMOD_LCTRL, K, 0, 0x89},
    {"Ctrl-F1", SDLK_F1, KMOD_LCTRL, K, 0, 0x5E},
    {"Ctrl-F12", SDLK_F12, KMOD_RCTRL, K, 0, 0x8A},
    {"Alt-F1", SDLK_F1, KMOD_LALT, K, 0, 0x68},
    {"Alt-F10", SDLK_F10, KMOD_LALT, K, 0, 0x71},
    {"Alt-F12", SDLK_F12, KMOD_RALT, K, 0, 0x8C},
    {"Ctrl-Alt-F2", SDLK_F2, KMOD_LCTRL | KMOD_LALT, K, 0, 0x69},
    {"Shift-Ctrl-F3", SDLK_F3, KMOD_LCTRL | KMOD_LSHIFT, K, 0, 0x60},
    // Keys with a character code of their own.
    {"Esc", SDLK_ESCAPE, KMOD_NONE, K, 27, 0x01},
    {"Enter", SDLK_RETURN, KMOD_NONE, K, 13, 0x1C},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, K, 13, 0x1C},
    {"Ctrl-Enter", SDLK_RETURN, KMOD_LCTRL, K, 10, 0x1C},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, K, 8, 0x0E},
    {"Shift-Backspace", SDLK_BACKSPACE, KMOD_LSHIFT, K, 8, 0x0E},
    {"Ctrl-Backspace", SDLK_BACKSPACE, KMOD_LCTRL, K, 0x7F, 0x0E},
    {"Tab", SDLK_TAB, KMOD_NONE, K, 9, 0x0F},
    {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, K, 0, 0x0F},
    // Cursor and editing keys, also on the keypad without Num Lock.
    {"Left", SDLK_LEFT, KMOD_NONE, K, 0, 0x4B},
    {"Left with Num Lock", SDLK_LEFT, KMOD_NUM, K, 0, 0x4B},
    {"Right", SDLK_RIGHT, KMOD_NONE, K, 0, 0x4D},
    {"Up", SDLK_UP, KMOD_NONE, K, 0, 0x48},
    {"Down", SDLK_DOWN, KMOD_NONE, K, 0, 0x50},
    {"Home", SDLK_HOME, KMOD_NONE, K, 0, 0x47},
    {"End", SDLK_END, KMOD_NONE, K, 0, 0x4F},
    {"PgUp", SDLK_PAGEUP, KMOD_NONE, K, 0, 0x49},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, K, 0, 0x51},
    {"Ins", SDLK_INSERT, KMOD_NONE, K, 0, 0x52},
    {"Del", SDLK_DELETE, KMOD_NONE, K, 0, 0x53},
    {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, K, 0, 0x73},
    {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, K, 0, 0x84},
    {"keypad 4", SDLK_KP_4, KMOD_NONE, K, 0, 0x4B},
    {"keypad .", SDLK_KP_PERIOD, KMOD_NONE, K, 0, 0x53},
    {"keypad 4 with Num Lock", SDLK_KP_4, KMOD_NUM, T, 0, 0},
    // Control characters and Alt letters come from the key press.
    {"Ctrl-A", SDLK_a, KMOD_LCTRL, K, 1, 0x1E},
    {"Ctrl-C", SDLK_c, KMOD_RCTRL, K, 3, 0x2E},
    {"Ctrl-Z", SDLK_z, KMOD_LCTRL, K, 26, 0x2C},
    {"Ctrl-Shift-A", SDLK_a, KMOD_LCTRL | KMOD_LSHIFT, K, 1, 0x1E},
    {"Ctrl-[", SDLK_LEFTBRACKET, KMOD_LCTRL, K, 27, 0x1A},
    {"Alt-A", SDLK_a, KMOD_LALT, K, 0, 0x1E},
    {"Alt-1", SDLK_1, KMOD_LALT, K, 0, 0x78},
    {"Alt-0", SDLK_0, KMOD_LALT, K, 0, 0x81},
    // Printable keys are left to the text input, whatever Shift or AltGr make of them.
    {"a", SDLK_a, KMOD_NONE, T, 0, 0},
    {"Shift-a", SDLK_a, KMOD_LSHIFT, T, 0, 0},
    {"AltGr-q", SDLK_q, KMOD_RALT, T, 0, 0},
    {"space", SDLK_SPACE, KMOD_NONE, T, 0, 0},
    {"7", SDLK_7, KMOD_CAPS, T, 0, 0},
    // Nothing for the PC, and no text either.
    {"Ctrl-1", SDLK_1, KMOD_LCTRL, N, 0, 0},
    {"Super-a", SDLK_a, KMOD_LGUI, N, 0, 0},
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, N, 0, 0},
    {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, N, 0, 0},
    // The window's own keys.
    {"Alt-Enter", SDLK_RETURN, KMOD_LALT, keyaction::fullscreen, 0, 0},
    {"AltGr-keypad Enter", SDLK_KP_ENTER, KMOD_RALT, keyaction::fullscreen, 0, 0},
    {"F11", SDLK_F11, KMOD_NONE, keyaction::fullscreen, 0, 0},
    {"F11 with Num Lock", SDLK_F11, KMOD_NUM, keyaction::fullscreen, 0, 0},
    {"Shift-F11", SDLK_F11, KMOD_RSHIFT, keyaction::scaling, 0, 0},
};

TEST(windowkeys, keypressesgivethebioscodes) {
    for (const keycase& c : keycases) {
        keyaction a = pc::translatekey(c.key, c.mods);
        // Only a key action's codes are compared. For the other kinds the stroke is cleared to
        // match the zeros in the table, so a wrong kind still fails by its name.
        if (c.what != keyaction::key) a.stroke = {};
        EXPECT_EQ(show(a), show(c.what, c.ascii, c.scan)) << c.name;
    }
}

struct textcase {
    const char* name;
    const char* utf8;
    // In hex with one blank between pairs, as show writes them; empty when the text must give no
    // keystroke at all.
    std::string expected;  // character/scan pairs
};

std::string show(const pc::keystroke* k, std::size_t n) {
    std::string s;
    char buf[16];
    for (std::size_t i = 0; i < n; ++i) {
        // The blank goes before every pair but the first, so two strokes give "61/1E 62/30" and
        // none gives an empty string.
        std::snprintf(buf, sizeof buf, "%s%02X/%02X", i ? " " : "", k[i].ascii, k[i].scan);
        s += buf;
    }
    return s;
}

TEST(windowkeys, textgoesthroughcodepage437) {
    const textcase cases[] = {
        {"letter", "a", "61/1E"},
        {"capital", "A", "41/1E"},
        {"digit", "1", "31/02"},
        {"blank", " ", "20/39"},
        {"several", "W1 ", "57/11 31/02 20/39"},
        {"accented", "\xC3\xA9", "82/00"},              // é is 82h in code page 437
        {"box piece", "\xE2\x94\x80", "C4/00"},         // ─
        {"no code page 437 form", "\xE2\x82\xAC", ""},  // €
        {"mixed",
         "x\xE2\x82\xAC"
         "y",
         "78/2D 79/15"},
        {"control characters", "\x01\x7F", ""},
        {"cut short", "b\xC3", "62/30"},
    };
    for (const textcase& c : cases) {
        // The longest case yields three keystrokes, so the room of eight never cuts a result short
        // here.
        pc::keystroke out[8];
        std::size_t n = pc::translatetext(c.utf8, out, 8);
        // Scan codes of characters without a key of their own are the table's business.
        for (std::size_t i = 0; i < n; ++i)
            if (out[i].ascii >= 0x80) out[i].scan = 0;
        EXPECT_EQ(show(out, n), c.expected) << c.name;
    }
}

// Three characters into room for two: the count returned is what was stored, not what the text
// would need, and the first two characters are the ones kept.
TEST(windowkeys, textstopsattheroomgiven) {
    pc::keystroke out[2];
    EXPECT_EQ(pc::translatetext("abc", out, 2), 2u);
    EXPECT_EQ(show(out, 2), "61/1E 62/30");
}

}  // namespace
