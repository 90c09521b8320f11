// The page's key numbers as the keystrokes the keyboard BIOS delivers: the keys the show uses,
// their neighbours at the edges of each range, and numbers that are no key at all.
#include <gtest/gtest.h>

#include "platform/display/web/web.h"

namespace {

struct keycase {
    const char* name;
    int code;
    bool known;
    std::uint8_t ascii, scan;
};

const keycase keycases[] = {
    {"a", 'a', true, 'a', 0x1E},
    {"Z", 'Z', true, 'Z', 0x2C},
    {"digit 5", '5', true, '5', 0x06},
    {"Enter", 13, true, 13, 0x1C},
    {"Esc", 27, true, 27, 0x01},
    {"Backspace", 8, true, 8, 0x0E},
    {"blank", ' ', true, ' ', 0x39},
    {"Up", 0x148, true, 0, 0x48},
    {"Del", 0x153, true, 0, 0x53},
    {"F1", 0x10001, true, 0, 0x3B},
    {"F10", 0x1000A, true, 0, 0x44},
    {"Shift+F10", 0x1010A, true, 0, 0x5D},
    {"Ctrl+F10", 0x1020A, true, 0, 0x67},
    {"Alt+F10", 0x1030A, true, 0, 0x71},
    {"F12", 0x1000C, true, 0, 0x86},
    {"nothing", 0, false, 0, 0},
    {"negative", -1, false, 0, 0},
    {"extended without a scan code", 0x100, false, 0, 0},
    {"past the extended keys", 0x200, false, 0, 0},
    {"F0", 0x10000, false, 0, 0},
    {"F13", 0x1000D, false, 0, 0},
    {"a fifth modifier", 0x1040A, false, 0, 0},
    {"above the function keys", 0x2000A, false, 0, 0},
};

TEST(pagekeys, numbersbecomekeystrokes) {
    for (const keycase& c : keycases) {
        pc::keystroke k{0xEE, 0xEE};
        const bool known = pc::pagekeystroke(c.code, k);
        EXPECT_EQ(known, c.known) << c.name;
        if (!c.known || !known) continue;
        EXPECT_EQ(k.ascii, c.ascii) << c.name;
        EXPECT_EQ(k.scan, c.scan) << c.name;
    }
}

}  // namespace
