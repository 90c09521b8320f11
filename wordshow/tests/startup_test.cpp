// The start-up: a refused registration ends silently with 1 (through the routine the program
// entry uses), and the built program end to end on the headless machine, run in a directory
// of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "tests/support/builtprograms.h"
#include "tests/support/recordedpage.h"
#include "wordfile/wordfile.h"
#include "wordshow/startgraphics.h"

namespace {

namespace fs = std::filesystem;

const linkedimages intact = builtinimages;

// Bytes that are no image at all, long enough for any header check to read.
const unsigned char damaged[256] = {};

class tempdirectory {
public:
    tempdirectory() {
        char pattern[] = "/tmp/wordshow-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path = pattern;
    }
    ~tempdirectory() { fs::remove_all(path); }
    void write(const char* name, const std::string& content) const {
        std::ofstream(path / name, std::ios::binary) << content;
    }
    fs::path path;
};

TEST(startupregistration, arefusedimageendssilentlywithone) {
    for (int refused = 0; refused < 4; ++refused) {
        SCOPED_TRACE("image " + std::to_string(refused) + " refused");
        linkedimages images = intact;
        const void** slot[] = {&images.cgadriver, &images.egavgadriver, &images.triplexfont,
                               &images.sansseriffont};
        *slot[refused] = damaged;
        pc::resetmachine(pc::adapter::ega);
        ::testing::internal::CaptureStdout();
        int status = wordshowmain(images);
        std::string written = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(written, "");
        EXPECT_FALSE(pc::machine().graphics) << "graphics mode is never opened";
    }
}

TEST(startupregistration, intactimagesopengraphicsmode) {
    // An MCGA opens graphics mode and closes it again at once, without a word file.
    tempdirectory dir;
    fs::path previous = fs::current_path();
    fs::current_path(dir.path);
    pc::resetmachine(pc::adapter::mcga);
    EXPECT_EQ(wordshowmain(intact), 0);
    EXPECT_EQ(drivernumber, pc::mcgadriver);
    EXPECT_FALSE(pc::machine().graphics);
    fs::current_path(previous);
}

struct run {
    std::string output;
    int status;
};

// Runs the built program in dir on the headless machine. A hang ends after 60 s with 124.
run runwordshow(const tempdirectory& dir, const char* adapter, const char* keys,
                const char* extra = "") {
    const char* bin = builtprograms();
    std::string command = "cd '" + dir.path.string() +
                          "' && WORDSHOW_DISPLAY=headless WORDSHOW_ADAPTER=" + adapter +
                          " WORDSHOW_KEYS='" + keys + "' " + extra + " timeout 60 '" + bin +
                          "/wordshow' arguments are ignored >stdout.txt 2>stderr.txt";
    int raw = std::system(command.c_str());
    std::ifstream in(dir.path / "stdout.txt", std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(in), {}),
            WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// Hi, shadow 8, foreground 14.
const std::string hifile = std::string("Hi\0             \0", 17) + std::string("8\0\0", 3) +
                           std::string("14\0", 3) + "\x1A";

const std::string endbyteonly = "\x1A";

TEST(startupprogram, endtoend) {
    const struct {
        const char* name;
        const char* adapter;
        const char* bgifile;          // HERC.BGI's content, or null for none
        const std::string* wordfile;  // WORD.DAT's content, or null for none
        const char* keys;
        const char* output;
        int status;
    } cases[] = {
        {"no adapter", "none", nullptr, &hifile, "Esc",
         " Graphics System Error: Graphics hardware not detected\n", 1},
        {"hercules without its driver", "hercules", nullptr, &hifile, "Esc",
         " Graphics System Error: Device driver file not found (HERC.BGI)\n", 1},
        {"hercules with a damaged driver", "hercules", "not a driver at all", &hifile, "Esc",
         " Graphics System Error: Invalid device driver file (HERC.BGI)\n", 1},
        {"mcga", "mcga", nullptr, &hifile, "", "", 0},
        {"ega64", "ega64", nullptr, &hifile, "", "", 0},
        {"cga", "cga", nullptr, &hifile, "Esc", "", 0},
        {"ega", "ega", nullptr, &hifile, "Esc", "", 0},
        {"vga", "vga", nullptr, &hifile, "Esc", "", 0},
        {"vga, two words shown", "vga", nullptr, &hifile, "Wait Esc", "", 0},
        {"no word file", "vga", nullptr, nullptr, "", "", 0},
        // No whole record: black pages, and a key still reaches the command keys screen.
        {"end byte only, then the command keys", "vga", nullptr, &endbyteonly, "a Esc", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempdirectory dir;
        if (c.wordfile != nullptr) dir.write("WORD.DAT", *c.wordfile);
        if (c.bgifile != nullptr) dir.write("HERC.BGI", c.bgifile);
        run r = runwordshow(dir, c.adapter, c.keys);
        EXPECT_EQ(r.output, c.output);
        EXPECT_EQ(r.status, c.status);
    }
}

// The colour numbers used in one recorded page; none where it cannot be read.
std::set<int> colorsin(const recordedpage& page) {
    return std::set<int>(page.pixels.begin(), page.pixels.end());
}
std::set<int> colorsin(const fs::path& file) {
    recordedpage page;
    if (!readrecordedpage(file.c_str(), page)) return {};
    return colorsin(page);
}

std::string page(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.png", number);
    return name;
}

// Two words, Hi (shadow 8, foreground 14) and Yo (shadow 1, foreground 12), each shown as its
// cleared page 0 and then two pages for each of its 70 steps.
TEST(startupprogram, recordedpagesshowthewordsincolour) {
    ASSERT_NE(std::getenv("WORDSHOW_BIN"), nullptr)
        << "run through ctest, which names the program's directory";
    tempdirectory dir;
    dir.write("WORD.DAT", hifile.substr(0, 23) + std::string("Yo\0             \0", 17) +
                              std::string("1\0\0", 3) + std::string("12\0", 3) + "\x1A");
    run r = runwordshow(dir, "vga", "Wait Esc", "WORDSHOW_RECORD=pages");
    ASSERT_EQ(r.status, 0);
    const fs::path pages = dir.path / "pages";
    const int perword = 1 + 2 * 70;
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pages)) ++count;
    EXPECT_EQ(count, 2 * perword);

    const struct {
        int number;
        std::set<int> colors;
    } expected[] = {
        {1, {0}},                   // page 0 cleared and shown
        {3, {0, 14}},               // the first step: the foreground only
        {5, {0, 8, 14}},            // from the second step on, over the trail
        {perword, {0, 8, 14}},      // the last size of Hi
        {perword + 1, {0}},         // Hi vanishes at once
        {2 * perword, {0, 1, 12}},  // the last size of Yo
    };
    for (const auto& e : expected) {
        std::set<int> got = colorsin(pages / page(e.number));
        std::string shown;
        for (int c : got) shown += std::to_string(c) + " ";
        EXPECT_EQ(got, e.colors) << page(e.number) << " holds colours " << shown;
    }
}

// The recorded pictures in order: for each, its height (the show's pages are 480 lines on the
// VGA, a text screen waiting for a key 400) and the colours it holds.
std::vector<std::pair<int, std::set<int>>> recordedpictures(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::pair<int, std::set<int>>> pictures;
    for (const fs::path& file : files) {
        recordedpage page;
        EXPECT_TRUE(readrecordedpage(file.c_str(), page)) << file << " is no recorded page";
        pictures.push_back({page.height, colorsin(page)});
    }
    return pictures;
}

// A list with no whole record has no word to show. The editor leaves one behind when ESC is
// pressed at its first word prompt: the pages after it are the black ones of a start with
// such a list, with nothing of the word shown before the edit.
TEST(startupprogram, alistwithoutawholerecordshowsblackpages) {
    ASSERT_NE(std::getenv("WORDSHOW_BIN"), nullptr)
        << "run through ctest, which names the program's directory";
    const std::string sunshine =
        std::string("Sunshine\0       \0", 17) + std::string("6\0\0", 3) + std::string("13\0", 3);
    const struct {
        const char* name;
        std::string wordfile;
        const char* keys;
    } cases[] = {
        {"at the start", endbyteonly, "Wait Esc"},
        {"left by the editor", hifile.substr(0, 23) + sunshine + "\x1A", "Wait x F10 Esc Wait Esc"},
    };
    std::vector<std::set<int>> shown[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        tempdirectory dir;
        dir.write("WORD.DAT", cases[i].wordfile);
        run r = runwordshow(dir, "vga", cases[i].keys, "WORDSHOW_RECORD=pages");
        ASSERT_EQ(r.status, 0);
        std::ifstream in(dir.path / "WORD.DAT", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), endbyteonly);
        // The pages shown after the last text screen.
        for (const auto& [height, colors] : recordedpictures(dir.path / "pages")) {
            if (height != 480)
                shown[i].clear();
            else
                shown[i].push_back(colors);
        }
        ASSERT_FALSE(shown[i].empty());
        auto first = std::find_if(shown[i].begin(), shown[i].end(),
                                  [](const std::set<int>& c) { return c != std::set<int>{0}; });
        std::string colors;
        for (int c : first == shown[i].end() ? std::set<int>{} : *first)
            colors += std::to_string(c) + " ";
        EXPECT_TRUE(first == shown[i].end()) << "page " << first - shown[i].begin() + 1 << " of "
                                             << shown[i].size() << " holds colours " << colors;
    }
    EXPECT_EQ(shown[1].size(), shown[0].size()) << "as many pages as at the start";
}

}  // namespace
