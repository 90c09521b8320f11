// Scan codes of the extended keys and of the US layout's characters, and the key names.
#include <gtest/gtest.h>

#include "platform/machine/keytable.h"

namespace {

using pc::modifier;

// Each modifier shifts F1 to F10 as one consecutive run, so checking both ends pins the run: plain
// 0x3B + 9 = 0x44, Shift 0x54 + 9 = 0x5D. F11 and F12 lie outside those runs, in pairs that climb
// by two per modifier: 0x85, 0x87, 0x89, 0x8B.
TEST(keytable, functionkeys) {
    struct fcase {
        int n;
        modifier m;
        std::uint8_t scan;
    };
    const fcase cases[] = {
        {1, modifier::none, 0x3B},   {10, modifier::none, 0x44},  {11, modifier::none, 0x85},
        {12, modifier::none, 0x86},  {1, modifier::shift, 0x54},  {10, modifier::shift, 0x5D},
        {11, modifier::shift, 0x87}, {12, modifier::shift, 0x88}, {1, modifier::ctrl, 0x5E},
        {10, modifier::ctrl, 0x67},  {11, modifier::ctrl, 0x89},  {12, modifier::ctrl, 0x8A},
        {1, modifier::alt, 0x68},    {10, modifier::alt, 0x71},   {11, modifier::alt, 0x8B},
        {12, modifier::alt, 0x8C},
    };
    for (const fcase& c : cases) {
        const pc::keystroke k = pc::functionkey(c.n, c.m);
        EXPECT_EQ(k.ascii, 0) << "F" << c.n;
        EXPECT_EQ(k.scan, c.scan) << "F" << c.n << " modifier " << int(c.m);
    }
}

TEST(keytable, namedkeys) {
    struct namecase {
        const char* name;
        std::uint8_t ascii, scan;
    };
    // Names of keys and modifier prefixes match in either case ("enter", "c-f12"), but a single
    // character stands for itself: "a" and "A" share scan code 0x1E and differ in ascii.
    const namecase cases[] = {
        {"Esc", 27, 0x01},   {"enter", 13, 0x1C}, {"BACKSPACE", 8, 0x0E}, {"Tab", 9, 0x0F},
        {"Space", 32, 0x39}, {"Left", 0, 0x4B},   {"Right", 0, 0x4D},     {"Up", 0, 0x48},
        {"Down", 0, 0x50},   {"Home", 0, 0x47},   {"End", 0, 0x4F},       {"PgUp", 0, 0x49},
        {"PgDn", 0, 0x51},   {"Ins", 0, 0x52},    {"Del", 0, 0x53},       {"F10", 0, 0x44},
        {"f1", 0, 0x3B},     {"S-F1", 0, 0x54},   {"c-f12", 0, 0x8A},     {"A-F10", 0, 0x71},
        {"a", 'a', 0x1E},    {"A", 'A', 0x1E},    {"1", '1', 0x02},       {"!", '!', 0x02},
        {"z", 'z', 0x2C},    {"?", '?', 0x35},    {"-", '-', 0x0C},       {"+", '+', 0x0D},
        {".", '.', 0x34},    {"~", '~', 0x29},    {"\\", '\\', 0x2B},     {"\"", '"', 0x28},
    };
    for (const namecase& c : cases) {
        const auto k = pc::keybyname(c.name);
        // ASSERT rather than EXPECT, since the lines below dereference the optional.
        ASSERT_TRUE(k.has_value()) << c.name;
        EXPECT_EQ(k->ascii, c.ascii) << c.name;
        EXPECT_EQ(k->scan, c.scan) << c.name;
    }
    // Names are matched whole: function keys run from 1 to 12 with no leading zero, a prefix needs
    // a known letter and a key after it, and "S-a" is refused because a shifted letter is written
    // as the capital.
    for (const char* bad : {"", "F0", "F13", "F01", "S-a", "X-F1", "Escape", "S-", "Wait"}) {
        EXPECT_FALSE(pc::keybyname(bad).has_value()) << bad;
    }
}

TEST(keytable, editingkeysandcontrolcharacters) {
    EXPECT_EQ(pc::extendedkey(pc::pckey::del).scan, 0x53);
    EXPECT_EQ(pc::extendedkey(pc::pckey::home).ascii, 0);
    // Control characters that have a key of their own get that key's scan code, the same ones the
    // names Enter, Esc and Backspace give above.
    EXPECT_EQ(pc::characterkey(13).scan, 0x1C);
    EXPECT_EQ(pc::characterkey(27).scan, 0x01);
    EXPECT_EQ(pc::characterkey(8).scan, 0x0E);
    // Ctrl with a letter keeps the letter's scan code, here 0x1E as for "a".
    EXPECT_EQ(pc::characterkey(1).scan, 0x1E);  // Ctrl-A
    EXPECT_EQ(pc::characterkey(0x82).ascii, 0x82);
    EXPECT_EQ(pc::characterkey(0x82).scan, 0);  // typed on the keypad, no key of its own
}

}  // namespace
