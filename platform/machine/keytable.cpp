// PC keyboard scan codes: the US layout's character keys and the extended keys.
#include "platform/machine/keytable.h"

#include <array>
#include <cctype>

namespace pc {

namespace {

// US-layout key rows: the scan code of the row's first key, then the characters of its keys
// left to right without and with Shift (IBM PC/AT keyboard, scan code set 1).
struct keyrow {
    std::uint8_t firstscan;
    const char* plain;
    const char* shifted;
};
constexpr keyrow usrows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

// Scan code for each character code 0..127.
constexpr std::array<std::uint8_t, 128> usscancodes = [] {
    std::array<std::uint8_t, 128> scan{};
    for (const keyrow& r : usrows) {
        for (int i = 0; r.plain[i] != 0; ++i) {
            scan[std::uint8_t(r.plain[i])] = std::uint8_t(r.firstscan + i);
            scan[std::uint8_t(r.shifted[i])] = std::uint8_t(r.firstscan + i);
        }
    }
    // Ctrl with a letter gives codes 1..26 on the letter's key.
    for (int c = 1; c <= 26; ++c) scan[c] = scan['a' + c - 1];
    scan[0] = 0x03;   // Ctrl-@ on the 2 key
    scan[8] = 0x0E;   // Backspace
    scan[9] = 0x0F;   // Tab
    scan[13] = 0x1C;  // Enter
    scan[27] = 0x01;  // ESC
    scan[' '] = 0x39;
    scan[127] = 0x0E;  // Ctrl-Backspace
    return scan;
}();

static_assert(usscancodes['a'] == 0x1E && usscancodes['Z'] == 0x2C && usscancodes['?'] == 0x35);

struct namedkey {
    const char* name;
    keystroke key;
};
constexpr namedkey names[] = {
    {"Esc", {27, 0x01}},   {"Enter", {13, 0x1C}}, {"Backspace", {8, 0x0E}}, {"Tab", {9, 0x0F}},
    {"Space", {32, 0x39}}, {"Left", {0, 0x4B}},   {"Right", {0, 0x4D}},     {"Up", {0, 0x48}},
    {"Down", {0, 0x50}},   {"Home", {0, 0x47}},   {"End", {0, 0x4F}},       {"PgUp", {0, 0x49}},
    {"PgDn", {0, 0x51}},   {"Ins", {0, 0x52}},    {"Del", {0, 0x53}},
};

// "F1".."F12": the key's number, else 0.
int functionnumber(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) return 0;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 && name[1] != '0' ? n : 0;
}

}  // namespace

bool sameletters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

keystroke functionkey(int n, modifier m) {
    constexpr std::uint8_t first[] = {0x3B, 0x54, 0x5E, 0x68};  // F1 plain, Shift, Ctrl, Alt
    constexpr std::uint8_t f11[] = {0x85, 0x87, 0x89, 0x8B};
    const int i = static_cast<int>(m);
    if (n >= 1 && n <= 10) return {0, std::uint8_t(first[i] + n - 1)};
    if (n == 11 || n == 12) return {0, std::uint8_t(f11[i] + n - 11)};
    return {};
}

keystroke extendedkey(pckey k) { return {0, static_cast<std::uint8_t>(k)}; }

keystroke characterkey(std::uint8_t cp437) {
    return {cp437, cp437 < usscancodes.size() ? usscancodes[cp437] : std::uint8_t(0)};
}

std::optional<keystroke> keybyname(std::string_view name) {
    if (name.size() == 1) return characterkey(static_cast<std::uint8_t>(name[0]));
    for (const namedkey& k : names) {
        if (sameletters(name, k.name)) return k.key;
    }
    modifier m = modifier::none;
    if (name.size() > 2 && name[1] == '-') {
        switch (std::tolower(static_cast<unsigned char>(name[0]))) {
        case 's': m = modifier::shift; break;
        case 'c': m = modifier::ctrl; break;
        case 'a': m = modifier::alt; break;
        default: return std::nullopt;
        }
        name.remove_prefix(2);
    }
    if (const int n = functionnumber(name)) return functionkey(n, m);
    return std::nullopt;
}

}  // namespace pc
