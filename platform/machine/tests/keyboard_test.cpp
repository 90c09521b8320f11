// The keyboard BIOS and the console over the machine.
#include <gtest/gtest.h>

#include "platform/machine/console.h"
#include "platform/machine/frontend.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace {

// Counts the calls the services make of their front-end; hands out queued keys on a wait.
class countingdisplay : public pc::frontend {
public:
    bool start() override { return true; }
    void stop() override {}
    bool paced() const override { return false; }
    void refresh() override { ++refreshes; }
    void pollkeys() override { ++polls; }
    void waitkeys() override {
        ++waits;
        pc::pushkey({'q', 0x10});
    }
    void bell() override { ++bells; }
    int refreshes = 0, polls = 0, waits = 0, bells = 0;
};

TEST(keyboard, readkeywaitsthroughthedisplayonlywhenempty) {
    pc::resetmachine(pc::adapter::vga);
    countingdisplay display;
    pc::attachfrontend(&display);
    pc::pushkey({0, 0x44});
    EXPECT_EQ(pc::bios_readkey(), 0x4400);
    EXPECT_EQ(display.waits, 0);
    EXPECT_EQ(pc::bios_readkey(), 0x1071);
    EXPECT_EQ(display.refreshes, 1);  // the screen is brought up to date before the wait
    EXPECT_EQ(display.waits, 1);

    EXPECT_FALSE(pc::dos_keywaiting());
    EXPECT_EQ(display.polls, 1);
    pc::pushkey({27, 1});
    EXPECT_TRUE(pc::dos_keywaiting());
    EXPECT_TRUE(pc::dos_keywaiting());  // testing does not take the key
    EXPECT_EQ(pc::bios_readkey(), 0x011B);
    pc::attachfrontend(nullptr);
}

// The buffer holds 15 keys and loses the rest, as the PC's did; the bell rings once for each
// run of lost keys, not for every key of a paste.
TEST(keyboard, fifteenkeysarekeptandthelostonesringthebellonce) {
    pc::resetmachine(pc::adapter::vga);
    countingdisplay display;
    pc::attachfrontend(&display);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc::pushkey({std::uint8_t('a' + i), 0})) << i;
    EXPECT_EQ(display.bells, 0);
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(pc::pushkey({'z', 0}));
    EXPECT_EQ(display.bells, 1);
    EXPECT_EQ(pc::machine().keybuffer.size(), 15u);

    // One key read makes room for one more; the next loss is a new run and rings again.
    EXPECT_EQ(pc::bios_readkey() & 0xFF, 'a');
    EXPECT_TRUE(pc::pushkey({27, 1}));
    EXPECT_FALSE(pc::pushkey({'z', 0}));
    EXPECT_EQ(display.bells, 2);
    std::uint16_t last = 0;
    for (int i = 0; i < 15; ++i) last = pc::bios_readkey();
    EXPECT_EQ(last, 0x011B) << "the key that found room is the last one kept";
    EXPECT_EQ(display.waits, 0);
    pc::attachfrontend(nullptr);
}

TEST(keyboardDeathTest, readkeywithnodisplayandnokeyisanerror) {
    pc::resetmachine(pc::adapter::vga);
    EXPECT_FALSE(pc::dos_keywaiting());
    EXPECT_DEATH(pc::bios_readkey(), "no display");
}

std::string row(int r, int from, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char(pc::videoaddress(pc::mkfp(0xB800, std::uint16_t(r * 160 + (from + i) * 2)))[0]);
    return s;
}

TEST(console, attributecursorandoutput) {
    pc::resetmachine(pc::adapter::vga);
    pc::machine().cursorcol = 4;
    pc::machine().cursorrow = 2;
    pc::videoaddress(pc::mkfp(0xB800, 2 * 160 + 4 * 2))[1] = 0xCE;  // blinking yellow on red
    pc::console_start();
    EXPECT_EQ(pc::console_attribute(), 0x4E);

    pc::console_clear();
    EXPECT_EQ(pc::machine().cursorcol, 0);
    EXPECT_EQ(pc::machine().cursorrow, 0);
    EXPECT_EQ(pc::videoaddress(pc::mkfp(0xB800, 3999))[0], 0x4E);

    pc::console_gotoxy(79, 25);
    for (char c : std::string("abc")) pc::console_putch(c);
    // c went past the last cell: the screen moved up a line and the cursor is on the new one.
    EXPECT_EQ(row(23, 78, 2), "ab");
    EXPECT_EQ(row(24, 0, 2), "c ");
    EXPECT_EQ(pc::machine().cursorcol, 1);
    EXPECT_EQ(pc::machine().cursorrow, 24);

    for (auto [col, r] : {std::pair{0, 5}, std::pair{81, 5}, std::pair{5, 0}, std::pair{5, 26}}) {
        pc::console_gotoxy(col, r);  // outside the screen: the cursor stays
        EXPECT_EQ(pc::machine().cursorcol, 1);
        EXPECT_EQ(pc::machine().cursorrow, 24);
    }
    pc::console_gotoxy(80, 1);
    EXPECT_EQ(pc::machine().cursorcol, 79);
    EXPECT_EQ(pc::machine().cursorrow, 0);
}

}  // namespace
