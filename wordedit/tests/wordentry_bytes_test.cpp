// Whole entries through the editor, compared byte for byte with the file they leave.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos/dosfile.h"
#include "wordedit/tests/testkit.h"
#include "wordedit/tests/wordlists.h"
#include "wordedit/wordentry.h"
#include "wordfile/listcheck.h"
#include "wordfile/wordfile.h"

namespace {

using namespace testkit;

// One run of the editor: the keys typed, the exact file expected, and the first record as nextword
// gives it, word and two colour numbers.
struct entrycase {
    const char* name;
    const char* keys;
    const char* file;       // hex, records separated by |
    const char* firstword;  // what the display shows next; "" for a list of no words
};

const entrycase entrycases[] = {
    {"worked example", "H i Enter 8 Enter 1 4 Esc", "48 69 00 20*13 00 | 38 00 00 | 31 34 00 | 1A",
     "Hi 8 14"},
    {"three words",
     "R e d Enter 4 Enter 1 2"
     "  S k y Enter 1 Enter 9 Enter   M a y b e Enter 0 Enter 1 5 Esc",
     "52 65 64 00 20*12 00 | 34 00 00 | 31 32 00 |"
     "53 6B 79 00 20*12 00 | 31 00 00 | 39 00 00 |"
     "4D 61 79 62 65 00 20*10 00 | 30 00 00 | 31 35 00 | 1A",
     "Red 4 12"},
    {"no words", "Esc", "1A", ""},
    {"erased characters stay as filler", "W X Y Backspace Left Enter 7 Enter 7 Enter Esc",
     "57 00 59 20*13 00 | 37 00 00 | 37 00 00 | 1A", "W 7 7"},
    {"a full word ends without Enter", "a b c d e f g h i j k l m n o p 1 Enter 2 Enter Esc",
     "61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 00 | 31 00 00 | 32 00 00 | 1A",
     "abcdefghijklmnop 1 2"},
    {"Enter at once everywhere", "Enter Enter Enter Esc", "00 20*15 00 | 00 20 00 | 00 20 00 | 1A",
     " 0 0"},
    {"two digits end a colour field", "Z Enter 9 9 1 0 Esc",
     "5A 00 20*14 00 | 39 39 00 | 31 30 00 | 1A", "Z 99 10"},
    {"letters and blanks in colour fields, punctuation ignored",
     "Space x Space Enter Space 7 A 7 Esc", "20 78 20 00 20*12 00 | 20 37 00 | 41 37 00 | 1A",
     " x  7 0"},
    {"punctuation ignored in the word", "a - . + b Enter - 3 Enter 4 Enter Esc",
     "61 62 00 20*13 00 | 33 00 00 | 34 00 00 | 1A", "ab 3 4"},
    {"ESC at a later word prompt drops what was typed", "O k Enter 1 Enter 2 Enter L o s t Esc",
     "4F 6B 00 20*13 00 | 31 00 00 | 32 00 00 | 1A", "Ok 1 2"},
    {"ESC in the shadow field drops the word", "O k Enter 1 Enter 2 Enter N o Enter 3 Esc",
     "4F 6B 00 20*13 00 | 31 00 00 | 32 00 00 | 1A", "Ok 1 2"},
    {"ESC in the foreground field drops the word",
     "O k Enter 1 Enter 2 Enter N o Enter 3 Enter 4 Esc",
     "4F 6B 00 20*13 00 | 31 00 00 | 32 00 00 | 1A", "Ok 1 2"},
    {"ESC in the first word's colour field leaves no words", "N o Enter Esc", "1A", ""},
};

// Cases show as their descriptions in failure messages and test lists.
void PrintTo(const entrycase& c, std::ostream* out) { *out << c.name; }

class wordentrybytes : public oldlistfixture, public ::testing::WithParamInterface<entrycase> {};

TEST_P(wordentrybytes, replaceswordfilewhole) {
    const entrycase& c = GetParam();
    scriptfront front(c.keys);
    wordentry();

    EXPECT_TRUE(front.usedup()) << "keys: " << c.keys;
    EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(hexbytes(c.file))) << "keys: " << c.keys;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"WORD.DAT"});
    ASSERT_NE(wordhandle, -1);
    EXPECT_EQ(pc::dos_seek(wordhandle, 0, pc::seek_cur), 0);
    if (*c.firstword) {
        EXPECT_EQ(nextword(), c.firstword);
    }
}

INSTANTIATE_TEST_SUITE_P(entries, wordentrybytes, ::testing::ValuesIn(entrycases),
                         [](const auto& info) { return testname(info.param.name); });

// Where field 0 (the word), 1 (the shadow) or 2 (the foreground colour) starts in a record.
std::size_t fieldat(int field) {
    return field == 0 ? 0 : std::size_t(wordfieldsize + (field - 1) * colorfieldsize);
}

// Every byte but a field's terminator, typed into each field in turn: the editor's field takes
// it exactly when a list whose field holds it alone (the others empty, as the editor leaves
// them) passes the check of a list from elsewhere; and whatever the editor leaves passes.
class wordentrytyped : public oldlistfixture {};

TEST_F(wordentrytyped, listcheckpasseswhatthefieldstake) {
    const char* const fieldnames[] = {"word", "shadow", "foreground"};
    int taken[3] = {}, refused[3] = {};
    for (int c = 1; c < 256; ++c) {
        const std::string key = c == ' ' ? "Space" : std::string(1, char(c));
        scriptfront front(key + " Enter " + key + " Enter " + key + " Enter Esc");
        wordentry();
        const bytes list = readbytes("WORD.DAT");
        long at = -1;
        const listfault own = checkwordlist("WORD.DAT", at);
        EXPECT_TRUE(own == listfault::none || own == listfault::empty)
            << "byte " << c << ": " << hextext(list);

        for (int field = 0; field < 3; ++field) {
            SCOPED_TRACE(std::string(fieldnames[field]) + " field, byte " + std::to_string(c));
            const bool took =
                list.size() > std::size_t(wordrecordsize) && list[fieldat(field)] == c;
            bytes probe = hexbytes("00 20*15 00 | 00 20 00 | 00 20 00 | 1A");
            probe[fieldat(field)] = std::uint8_t(c);
            probe[fieldat(field) + 1] = 0;
            writebytes("LOADED.DAT", probe);
            EXPECT_EQ(checkwordlist("LOADED.DAT", at) == listfault::none, took);
            ++(took ? taken : refused)[field];
        }
    }
    for (int field = 0; field < 3; ++field) {  // both outcomes, or the table proves nothing
        EXPECT_GT(taken[field], 0) << fieldnames[field];
        EXPECT_GT(refused[field], 0) << fieldnames[field];
    }
}

}  // namespace
