// Keys as key codes, and field entry through the console.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "textscreen/getfield.h"
#include "textscreen/readkey.h"
#include "textscreen/tests/kitscreen.h"

namespace {

TEST(readkey, keycodes) {
    struct keycase {
        pc::keystroke key;
        std::int16_t code;
    };
    const keycase cases[] = {
        {{0, 0x44}, 0x144},                        // F10
        {{0, 0x4B}, 0x14B},                        // Left arrow
        {{13, 0x1C}, 13},                          // Enter: the character code alone
        {{13, 0x00}, 13},                          // whatever its scan code
        {{27, 0x01}, 27},   {{0xE1, 0x00}, 0xE1},  // a character above 127 stays positive
    };
    pc::resetmachine(pc::adapter::vga);
    for (const keycase& c : cases) pc::pushkey(c.key);
    for (const keycase& c : cases) EXPECT_EQ(readkey(), c.code);
}

struct fieldcase {
    const char* keys;
    int length;
    std::int16_t mode;
    std::int16_t result;
    const char* buffer;        // the whole buffer up to its terminator
    const char* screen;        // the field's cells and the one after it
    int cursorcol, cursorrow;  // console cursor (1-based) afterwards
    std::size_t keysleft;
};

TEST(getfield, keysequences) {
    const fieldcase cases[] = {
        {"W X Backspace Y Enter", 6, 0, 0, "WY", "WY     ", 12, 4, 0},
        {"W X Left Y Enter", 6, 0, 0, "WY", "WY     ", 12, 4, 0},
        {"W X Backspace Esc", 6, 0, -1, "WX    ", "W      ", 11, 4, 0},
        {"Enter", 4, 0, 0, "", "     ", 10, 4, 0},
        {"Backspace Left A Enter", 4, 0, 0, "A", "A    ", 11, 4, 0},
        {"a b c Enter", 3, 0, 0, "abc", "abc  ", 13, 4, 1},  // full: ends at once, Enter unread
        {"- . + ~ Enter", 6, 0, 0, "-.+~", "-.+~   ", 14, 4, 0},
        {"\x7f Enter", 3, 0, 0, "\x7f", ".   ", 11, 4, 0},
        {"- . + 7 \x7f Enter", 6, 1, 0, "7", "7      ", 11, 4, 0},
        {"Tab Right Del F1 x Enter", 6, 1, 0, "x", "x      ", 11, 4, 0},
        {"Z 9 Space z Enter", 6, 2, 0, "Z9 z", "Z9 z   ", 14, 4, 0},
        {"Enter", 0, 0, 0, "", "  ", 1, 1, 1},  // no field: no key read, cursor unmoved
    };
    for (const fieldcase& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " mode " + std::to_string(c.mode));
        startkit(pc::adapter::vga, 3);
        typekeys(c.keys);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        std::memset(buffer, '.', std::size_t(c.length));
        buffer[c.length] = 0;
        EXPECT_EQ(getfield(buffer, 10, 4, c.mode), c.result);
        EXPECT_STREQ(buffer, c.buffer);
        EXPECT_EQ(buffer[c.length + 1], '#');  // nothing past the field's terminator
        EXPECT_EQ(celltext(3, 9, int(std::strlen(c.screen))), c.screen);
        EXPECT_EQ(pc::machine().cursorcol + 1, c.cursorcol);
        EXPECT_EQ(pc::machine().cursorrow + 1, c.cursorrow);
        EXPECT_EQ(pc::machine().keybuffer.size(), c.keysleft);
    }
}

TEST(getfield, echoesinconsoleattribute) {
    startkit(pc::adapter::vga, 3);
    pc::videoaddress(pc::mkfp(0xB800, 1))[0] = 0x9E;  // blinking yellow on blue under the cursor
    pc::console_start();
    typekeys("O K Enter");
    char buffer[] = "     ";
    EXPECT_EQ(getfield(buffer, 30, 20, 0), 0);
    EXPECT_EQ(celltext(19, 29, 3), "OK ");
    EXPECT_EQ(cellattrs(19, 29, 3), "1E 1E 07");  // blink bit cleared; the untouched cell keeps 07
}

}  // namespace
