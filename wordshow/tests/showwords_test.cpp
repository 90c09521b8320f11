// The growing word, checked by the pixels it leaves on the pages: each page holds its newest
// size in the foreground colour over the trail of its earlier sizes in the shadow colour.
// The reference pictures are drawn through the same graphics layer, one size at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/headless.h"
#include "platform/dos/dosfile.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/frontend.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keytable.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"
#include "tests/support/heldpages.h"
#include "wordfile/tests/wordfiledirectory.h"
#include "wordfile/wordfile.h"
#include "wordshow/showwords.h"

namespace {

namespace fs = std::filesystem;
using mask = std::vector<bool>;

std::string colorfield(int color) {
    std::string text = std::to_string(color);
    return text + std::string(3 - text.size(), '\0');
}

// A record with the word field given whole (17 bytes) or as a word the editor would write.
std::string record(const std::string& word, int shadow, int foreground) {
    std::string field = word;
    if (field.size() < 17) {
        field += '\0';
        field.resize(16, ' ');
        field += '\0';
    }
    return field + colorfield(shadow) + colorfield(foreground);
}

mask pixelsof(const std::vector<std::uint8_t>& page, int color) {
    mask m(page.size());
    for (std::size_t i = 0; i < page.size(); ++i)
        m[i] = color < 0 ? page[i] != 0 : page[i] == color;
    return m;
}

// Empty when equal; else how many pixels differ and a picture around the first of them:
// '#' in both, '+' only on the page, '-' only in the reference, '.' in neither.
std::string differences(const mask& page, const mask& reference, int width) {
    std::size_t count = 0, first = page.size();
    for (std::size_t i = 0; i < page.size(); ++i)
        if (page[i] != reference[i]) {
            ++count;
            first = std::min(first, i);
        }
    if (count == 0) return "";
    int height = int(page.size()) / width;
    int fx = int(first) % width, fy = int(first) / width;
    std::string out = std::to_string(count) + " pixels differ, the first at (" +
                      std::to_string(fx) + ", " + std::to_string(fy) + ")\n";
    for (int y = std::max(0, fy - 6); y < std::min(height, fy + 6); ++y) {
        for (int x = std::max(0, fx - 30); x < std::min(width, fx + 30); ++x) {
            std::size_t i = std::size_t(y) * width + x;
            out += page[i] ? (reference[i] ? '#' : '+') : (reference[i] ? '-' : '.');
        }
        out += '\n';
    }
    return out;
}

class showwordspages : public wordfiledirectory {
protected:
    void TearDown() override {
        wordfiledirectory::TearDown();
        pc::closegraph();
    }

    // A machine with this adapter in graphics mode and the word file written; the headless
    // display types the keys, one at each poll of the keyboard.
    void start(pc::adapter a, const std::string& wordfile, const char* keys = "Esc") {
        pc::resetmachine(a);
        ASSERT_TRUE(display.setkeys(keys));
        pc::attachfrontend(&display);
        pc::registerbgidriver(pc::cgadriverimage);
        pc::registerbgidriver(pc::egavgadriverimage);
        pc::registerbgifont(pc::triplexfontimage);
        pc::registerbgifont(pc::sansseriffontimage);
        std::int16_t driver = pc::detect, mode = 0;
        pc::initgraph(&driver, &mode, "");
        ASSERT_EQ(pc::graphresult(), pc::grok);
        std::ofstream(wordfilename, std::ios::binary) << wordfile;
    }

    // The given sizes of the word drawn one over another on a cleared page 0, as the show
    // centres them.
    static mask drawn(const char* word, int first, int last, int every) {
        pc::machinestate& m = pc::machine();
        std::fill(m.pages[0].begin(), m.pages[0].end(), 0);
        pc::setactivepage(0);
        pc::settextjustify(1, 1);
        pc::moveto(pc::getmaxx() / 2, pc::getmaxy() / 3);
        pc::setcolor(1);
        for (int s = first; s <= last; s += every) {
            pc::setusercharsize(s, 20, s, 20);
            pc::settextstyle(1, 0, 0);
            pc::outtext(word);
        }
        return pixelsof(m.pages[0], -1);
    }

    pc::headless display;
};

struct growcase {
    const char* name;
    pc::adapter adapter;
    std::string word;  // the word field's text, or all 17 bytes when it has no NUL
    int shadow;
    int foreground;
    int lastsize;        // on page 0; page 1 ends one twentieth larger
    std::string before;  // a record shown first, if any: then the keys let it pass
};

void PrintTo(const growcase& c, std::ostream* out) { *out << c.name; }

class showwordsgrow : public showwordspages, public ::testing::WithParamInterface<growcase> {};

TEST_P(showwordsgrow, eachpageholdsnewestsizeovertrail) {
    const growcase& c = GetParam();
    start(c.adapter, c.before + record(c.word, c.shadow, c.foreground) + "\x1A",
          c.before.empty() ? "Esc" : "Wait Esc");
    showwords();

    pc::machinestate& m = pc::machine();
    EXPECT_FALSE(pc::dos_keywaiting()) << "ESC after the word ends the show";
    EXPECT_EQ(m.visualpage, 1) << "a word ends with page 1 showing";
    const std::vector<std::uint8_t> pages[2] = {m.pages[0], m.pages[1]};
    const std::string text = c.word.substr(0, 17);

    for (int p = 0; p <= 1; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const int width = m.geometry.width;
        for (std::uint8_t pixel : pages[p])
            ASSERT_TRUE(pixel == 0 || pixel == c.shadow || pixel == c.foreground) << int(pixel);
        const int last = c.lastsize + p;
        EXPECT_EQ(differences(pixelsof(pages[p], c.foreground), drawn(text.c_str(), last, last, 1),
                              width),
                  "")
            << "the newest size in the foreground colour";
        if (c.shadow != 0)
            EXPECT_EQ(
                differences(pixelsof(pages[p], -1), drawn(text.c_str(), 2 + p, last, 2), width), "")
                << "every size of this page in the trail";
        else
            EXPECT_EQ(differences(pixelsof(pages[p], -1), pixelsof(pages[p], c.foreground), width),
                      "")
                << "no trail with shadow colour 0";
    }
}

INSTANTIATE_TEST_SUITE_P(
    words, showwordsgrow,
    ::testing::Values(
        growcase{"two letters", pc::adapter::ega, "Hi", 8, 14, 140, ""},
        growcase{"sixteen letters", pc::adapter::ega, "ABCDEFGHIJKLMNOP", 1, 11, 24, ""},
        growcase{"no shadow", pc::adapter::ega, "Hi", 0, 14, 140, ""},
        growcase{"vga", pc::adapter::vga, "Hello", 4, 12, 70, ""},
        // A damaged field without its NUL: the 17 bytes are the word, and nothing after them.
        growcase{"no terminator", pc::adapter::vga, "ABCDEFGHIJKLMNOPQ", 2, 10, 22, ""},
        // The pages are cleared between words: nothing of the longer word before is left.
        growcase{"after a longer word", pc::adapter::ega, "Hi", 8, 14, 140,
                 record("Wonderful", 1, 9)},
        growcase{"after a shorter word", pc::adapter::vga, "Sunshine", 6, 13, 46,
                 record("Hi", 4, 12)}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The CGA's single page takes the drawings of both pages: every size from 2 to 141 twentieths.
// Its two colours keep the low bit: shadow 9 and foreground 15 both draw in colour 1.
TEST_F(showwordspages, cgapageholdsbothpagessizes) {
    start(pc::adapter::cga, record("Hi", 9, 15) + "\x1A");
    showwords();
    pc::machinestate& m = pc::machine();
    ASSERT_EQ(m.geometry.pages, 1);
    const std::vector<std::uint8_t> page = m.pages[0];
    EXPECT_EQ(differences(pixelsof(page, -1), drawn("Hi", 2, 141, 1), m.geometry.width), "");
    EXPECT_EQ(differences(pixelsof(page, -1), pixelsof(page, 1), m.geometry.width), "");
}

// Without a word file that can be opened nothing is drawn and the keyboard is not touched.
TEST_F(showwordspages, noopenablewordfile) {
    const struct {
        const char* name;
        void (*prepare)();
    } cases[] = {
        {"missing", [] { fs::remove(wordfilename); }},
        {"a directory",
         [] {
             fs::remove(wordfilename);
             fs::create_directory(wordfilename);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(pc::adapter::ega, "", "");
        pc::pushkey(pc::characterkey(27));
        c.prepare();
        showwords();
        EXPECT_EQ(wordhandle, -1);
        EXPECT_TRUE(pc::dos_keywaiting()) << "the ESC is still waiting";
        for (const auto& page : pc::machine().pages)
            for (std::uint8_t pixel : page) ASSERT_EQ(pixel, 0);
        fs::remove_all(wordfilename);
    }
}

// A word that shows nothing grows whole like any other, and the keyboard is polled once,
// after it: the Wait answers that poll, and the word after it grows before the ESC is read.
TEST_F(showwordspages, invisiblewordispolledonceafteritssteps) {
    const struct {
        const char* name;
        std::string word;
    } cases[] = {
        {"empty word", record("", 8, 14)},
        {"black on black", record("Hi", 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(pc::adapter::ega, c.word + record("Hi", 8, 14) + "\x1A", "Wait Esc");
        showwords();
        EXPECT_FALSE(pc::dos_keywaiting());
        const std::vector<std::uint8_t> page = pc::machine().pages[1];
        EXPECT_EQ(
            differences(pixelsof(page, 14), drawn("Hi", 141, 141, 1), pc::machine().geometry.width),
            "")
            << "the next word grew to its last size";
        closewordfile();
    }
}

// On a paced machine the pages of a word that shows nothing look like the one on view, so
// they are not held: its 105 or 210 steps pass at drawing speed, never waiting, not in 5 to
// 10 s of held pages.
TEST_F(showwordspages, invisiblewordpassesatdrawingspeed) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"end byte only", "\x1A"},
        {"empty word", record("", 8, 14) + "\x1A"},
        {"black on black", record("Hi", 0, 0) + "\x1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(pc::adapter::ega, c.file);
        pc::observe(pc::moment::pageshown, pc::holdpage);  // as on a watched display
        heldpages held;
        showwords();
        EXPECT_EQ(held.waits.size(), 0u) << "pages of a word that shows nothing were held";
        EXPECT_FALSE(pc::dos_keywaiting());
        for (const auto& page : pc::machine().pages)
            for (std::uint8_t pixel : page) ASSERT_EQ(pixel, 0);
        closewordfile();
    }
}

TEST(showwordssteps, bywordlength) {
    const struct {
        std::string field;
        int limit;
    } cases[] = {
        {std::string(17, '\0'), 420},
        {"A", 210},
        {"Hi", 140},
        {"Word", 84},
        {"Wordshow", 46},
        {"Twelve chars", 32},
        {"Sixteen letters!", 24},
        {"Seventeen letters", 23},  // no NUL in the field: never counted past it
        {std::string("Hi\0Filler", 9), 140},
    };
    for (const auto& c : cases) {
        char field[wordfieldsize] = {};
        std::copy(c.field.begin(), c.field.begin() + std::min<std::size_t>(c.field.size(), 17),
                  field);
        EXPECT_EQ(steplimit(field), c.limit) << c.field;
    }
}

}  // namespace
