// The command keys screen: what it shows, and what every kind of key leads to.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/dos/dosfile.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/console.h"
#include "platform/machine/machine.h"
#include "wordedit/tests/testkit.h"
#include "wordedit/tests/wordlists.h"
#include "wordfile/wordfile.h"
#include "wordshow/commandkeys.h"
#include "wordshow/startgraphics.h"

namespace {

using namespace testkit;

// Cells left blank in the console attribute are not listed.
const char* const commandscreen =
    "r01 c02 0C |COMMAND KEYS                  |\n"
    "r03 c02 0B |ESC: to quit the program|\n"
    "r04 c02 0B |F10: to enter your word list|\n"
    "r05 c02 0B |Any other key to return to program.|\n"
    "r07 c12 06 |This program is brought to you by:               |\n"
    "r09 c12 0F |Bluebell Hill Software                           |\n"
    "r10 c12 0F |418 Orchard Lane, Suite 2                        |\n"
    "r11 c12 0F |Maple Falls, Oregon 97999                        |\n"
    "r12 c12 0F |Telephone (503) 555-0147                         |\n"
    "r14 c12 06 |Bluebell Hill Software also presents:            |\n"
    "r16 c12 0F |ODDWORD, the dictionary with a sense of humour   |\n"
    "r18 c12 0E |Run it at the prompt and it prints one of        |\n"
    "r19 c12 0E |thirty-five humorous dictionary entries, chosen by  |\n"
    "r20 c12 0E |the hundredths of the clock.  Put it in your    |\n"
    "r21 c12 0E |login script and start every day with a smile.   |\n"
    "r23 c12 0C |For more information print the file WORDSHOW.TXT |\n";

class commandkeystest : public ::testing::Test {
protected:
    void SetUp() override {
        // A console attribute that no line of the screen uses, so the clear shows in the dump.
        startmachine(0x9E);
        ASSERT_TRUE(registerimages(builtinimages));
        startgraphics();
        ASSERT_TRUE(pc::machine().graphics);
        graphicsvideomode = pc::machine().videomode;
        writebytes("WORD.DAT", oldlist());
        wordhandle = openwordfile();
        ASSERT_NE(wordhandle, -1);
    }
    void TearDown() override {
        closewordfile();
        pc::closegraph();
    }
    scratchdir dir;
    std::uint8_t graphicsvideomode = 0;
};

struct keycase {
    const char* key;
    std::int16_t result;
};

const keycase keycases[] = {
    {"Esc", 1}, {"Enter", 0}, {"Space", 0}, {"a", 0},  {"Z", 0},    {"7", 0},
    {"F1", 0},  {"S-F10", 0}, {"C-F10", 0}, {"F9", 0}, {"Left", 0},
};

TEST_F(commandkeystest, everykeyandwhereitleads) {
    for (const keycase& c : keycases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        if (!pc::machine().graphics) pc::setgraphmode(graphicsmode);
        pc::dos_seek(wordhandle, 0, pc::seek_set);
        ASSERT_EQ(nextword(), "Old 1 2");  // the word on show when the key was pressed
        scriptfront front(c.key);
        int cursorcol = -1, cursorrow = -1;
        front.atwait = [&](int) {
            cursorcol = pc::machine().cursorcol;
            cursorrow = pc::machine().cursorrow;
        };
        EXPECT_EQ(commandkeys(), c.result);

        ASSERT_EQ(front.screens.size(), 1u);
        EXPECT_EQ(front.screens[0], commandscreen);
        EXPECT_EQ(pc::console_attribute(), 0x1E);
        EXPECT_EQ(cursorcol, 0);
        EXPECT_EQ(cursorrow, 0);
        if (c.result == 1) {
            EXPECT_FALSE(pc::machine().graphics) << "ESC stays in text mode";
        } else {
            EXPECT_TRUE(pc::machine().graphics);
            EXPECT_EQ(pc::machine().videomode, graphicsvideomode);
        }
        // Only F10 touches the word list: the display goes on with the next word.
        EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(oldlist()));
        EXPECT_EQ(nextword(), "list 3 4");
    }
}

TEST_F(commandkeystest, f10entersanewlistandthedisplaygoesonwithitsfirstword) {
    nextword();  // the display was on the first word
    scriptfront front("F10 G o Enter 2 Enter 1 0 Esc");
    EXPECT_EQ(commandkeys(), 0);

    EXPECT_TRUE(front.usedup());
    EXPECT_TRUE(pc::machine().graphics);
    EXPECT_EQ(pc::machine().videomode, graphicsvideomode);
    EXPECT_EQ(hextext(readbytes("WORD.DAT")),
              hextext(hexbytes("47 6F 00 20*13 00 | 32 00 00 | 31 30 00 | 1A")));
    EXPECT_EQ(nextword(), "Go 2 10");
}

TEST_F(commandkeystest, f10andescatoncegiveanemptylistandgraphicsmodeagain) {
    scriptfront front("F10 Esc");
    EXPECT_EQ(commandkeys(), 0);

    EXPECT_TRUE(front.usedup());
    EXPECT_TRUE(pc::machine().graphics);
    EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(hexbytes("1A")));
    EXPECT_NE(wordhandle, -1);
}

TEST_F(commandkeystest, drawnafreshaftertheeditor) {
    scriptfront front("F10 W o r d s Enter 1 2 Enter Esc");
    commandkeys();
    scriptfront again("Esc");
    EXPECT_EQ(commandkeys(), 1);
    ASSERT_EQ(again.screens.size(), 1u);
    EXPECT_EQ(again.screens[0], commandscreen);
}

// The built program on the headless machine: the show hands every key but ESC to this screen.
struct programcase {
    const char* keys;
    const char* file;  // "WORD.DAT" afterwards, hex; null: the old list
};

const programcase programcases[] = {
    {"x Esc", nullptr},
    {"Wait x Enter Wait Space Esc", nullptr},
    {"x F10 Esc Esc", "1A"},
    {"x F10 H i Enter 8 Enter 1 4 Esc Wait F1 Esc", "48 69 00 20*13 00 | 38 00 00 | 31 34 00 | 1A"},
};

TEST(commandkeysprogram, everykeyscriptendswithstatuszero) {
    const char* bin = std::getenv("WORDSHOW_BIN");
    ASSERT_NE(bin, nullptr);
    for (const programcase& c : programcases) {
        SCOPED_TRACE(std::string("keys: ") + c.keys);
        scratchdir dir;
        writebytes("WORD.DAT", oldlist());
        // A key script that does not fit the screens would leave the show running: time out.
        std::string command = std::string("WORDSHOW_DISPLAY=headless WORDSHOW_KEYS='") + c.keys +
                              "' timeout 20 " + bin + "/wordshow >/dev/null 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(c.file ? hexbytes(c.file) : oldlist()));
        EXPECT_EQ(dir.names(), std::vector<std::string>{"WORD.DAT"});
    }
}

}  // namespace
