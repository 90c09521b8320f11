// The editor's screen as it stands each time it waits for a key.
#include <gtest/gtest.h>

#include "platform/dos/dosfile.h"
#include "platform/machine/machine.h"
#include "wordedit/tests/testkit.h"
#include "wordedit/tests/wordlists.h"
#include "wordedit/wordentry.h"
#include "wordfile/wordfile.h"

namespace {

using namespace testkit;

const char* const wordpromptonly =
    "r11 c10 0E |Hit ESC to quit word entry.|\n"
    "r13 c10 0E |Enter string up to 16 characters:                 |\n";

// After "H i Enter 8 Enter 1", waiting in the foreground field.
const char* const wholeword =
    "r11 c10 0E |Hit ESC to quit word entry.|\n"
    "r13 c10 0E |Enter string up to 16 characters: |\n"
    "r13 c44 07 |Hi|\n"
    "r13 c46 0E |              |\n"
    "r14 c10 0E |Enter number of shadow color:     |\n"
    "r14 c44 07 |8|\n"
    "r14 c45 0E |               |\n"
    "r15 c10 0E |Enter number of foreground color: |\n"
    "r15 c44 07 |1|\n"
    "r15 c45 0E |               |\n"
    "r20 c01 0A |0=BLACK, 1=BLUE, 2=GREEN, 3=CYAN, 4=RED, 5=MAGENTA, 6=BROWN, 7=LIGHTGRAY|\n"
    "r21 c01 0A |8=DARKGRAY, 9=LIGHTBLUE, 10=LIGHTGREEN, 11=LIGHTCYAN, 12=LIGHTRED       |\n"
    "r22 c01 0A |13=LIGHTMAGENTA, 14=YELLOW, 15=WHITE|\n";

class wordentryscreen : public oldlistfixture {};

TEST_F(wordentryscreen, promptsfieldsandlegendappearinturn) {
    //                waits: 0 1 2     3 4     5 6     7 8
    scriptfront front("H i Enter 8 Enter 1 Enter N Esc");
    int cursorcol = -1, cursorrow = -1;
    front.atwait = [&](int wait) {
        if (wait == 6) {
            cursorcol = pc::machine().cursorcol;
            cursorrow = pc::machine().cursorrow;
        }
    };
    wordentry();

    ASSERT_EQ(front.screens.size(), 9u);
    EXPECT_EQ(front.screens[0], wordpromptonly);
    // The legend comes with the shadow prompt, not before.
    EXPECT_EQ(front.screens[2].find("BLACK"), std::string::npos);
    EXPECT_EQ(front.screens[2].find("shadow"), std::string::npos);
    EXPECT_NE(front.screens[3].find("r20 c01 0A |0=BLACK"), std::string::npos);
    EXPECT_EQ(front.screens[3].find("foreground"), std::string::npos);
    EXPECT_EQ(front.screens[6], wholeword);
    // The cursor waits on the cell after the typed digit: console column 46, row 16.
    EXPECT_EQ(cursorcol, 45);
    EXPECT_EQ(cursorrow, 15);
    // The next word starts on a cleared screen.
    EXPECT_EQ(front.screens[7], wordpromptonly);
}

}  // namespace
