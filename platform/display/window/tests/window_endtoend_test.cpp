// The built wordshow in a window on a private X server: what the screen shows, the keys typed
// at it, and the ways it ends. Skipped when Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "platform/charset/pcfont.h"
#include "platform/display/window/place.h"
#include "platform/display/window/tests/window_programtest.h"
#include "platform/display/window/tests/window_xsession.h"
#include "tests/support/builtprograms.h"

namespace {

constexpr std::uint32_t black = 0x000000, blue = 0x0000AA, yellow = 0xFFFF55, lightred = 0xFF5555,
                        lightcyan = 0x55FFFF;
constexpr int timeout_ms = windowtimeout_ms;

std::string hex(const std::string& bytes) {
    std::string s;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        s += b;
    }
    return s;
}

class windowendtoend : public windowprogramtest {
protected:
    // A new program, which scales sharp until told otherwise.
    void startshow(const std::string& adapter = "vga") {
        mode = pc::scaling::sharp;
        windowprogramtest::startshow({"WORDSHOW_ADAPTER=" + adapter});
    }

    // The picture as the window shows it now, with its place in the window.
    struct shot {
        pc::placement at;
        std::vector<std::uint32_t> pixels;
        std::uint32_t px(int sx, int sy) const {
            return pixels[static_cast<std::size_t>(sy) * at.w + sx];
        }
    };
    shot grabpicture() {
        win = x->findwindow(pid);
        shot s;
        s.at = pc::placepicture(win.w, win.h, mode);
        s.pixels = x->grab(win.x + s.at.x, win.y + s.at.y, s.at.w, s.at.h);
        if (s.pixels.size() != static_cast<std::size_t>(s.at.w) * s.at.h) s.at = {};
        return s;
    }

    // Colours in a stretch of the picture, in 640x480 units.
    std::map<std::uint32_t, int> colours(int x0, int y0, int x1, int y1) {
        shot s = grabpicture();
        std::map<std::uint32_t, int> seen;
        if (s.at.w == 0) return seen;
        for (int sy = y0 * s.at.h / 480; sy < y1 * s.at.h / 480; ++sy)
            for (int sx = x0 * s.at.w / 640; sx < x1 * s.at.w / 640; ++sx) ++seen[s.px(sx, sy)];
        return seen;
    }

    // Where the word grows: centred half-way across and a third of the way down.
    std::map<std::uint32_t, int> wordcolours() { return colours(170, 100, 470, 220); }

    // In whole-multiple scaling every text pixel shows as a block of its own: the centre of
    // each block must be the glyph's foreground where the font has a dot, black elsewhere.
    std::string textmismatch(int col, int row, const std::string& text, std::uint32_t fg) {
        shot s = grabpicture();
        if (s.at.w == 0) return "no picture";
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto& glyph = pc::windowfont[static_cast<unsigned char>(text[i])];
            for (int gy = 0; gy < 16; ++gy)
                for (int gx = 0; gx < 8; ++gx) {
                    int tx = (col + static_cast<int>(i)) * 8 + gx, ty = row * 16 + gy;
                    int sx = (tx * 2 + 1) * s.at.w / 1280, sy = (ty * 2 + 1) * s.at.h / 800;
                    std::uint32_t want = glyph[gy] & (0x80 >> gx) ? fg : black;
                    if (s.px(sx, sy) != want) {
                        char buf[96];
                        std::snprintf(buf, sizeof buf,
                                      "'%c' at cell %d,%d pixel %d,%d: %06X, not %06X", text[i],
                                      col + static_cast<int>(i), row, gx, gy, s.px(sx, sy), want);
                        return buf;
                    }
                }
        }
        return "";
    }

    bool showstext(int col, int row, const std::string& text, std::uint32_t fg, std::string& why) {
        bool ok = eventually([&] { return (why = textmismatch(col, row, text, fg)).empty(); });
        return ok;
    }

    // Steps the scaling with Shift+F11 until the window's title names the one wanted.
    void scalingto(pc::scaling want) {
        for (int step = 0; step < 3 && mode != want; ++step) {
            key("shift+F11");
            mode = pc::nextscaling(mode);
            std::string t;
            ASSERT_TRUE(eventually(
                [&] {
                    return (t = x->title(win)).find(pc::scalingname(mode)) != std::string::npos;
                },
                3000))
                << "the title tells of the new scaling: \"" << t << "\"";
        }
    }
    void wholemultiples() { scalingto(pc::scaling::whole); }

    // From the show, at whole multiples, to the editor's word prompt with CAT typed at it.
    void typecatintheeditor() {
        wholemultiples();
        key("space");
        std::string why;
        ASSERT_TRUE(showstext(2, 1, "COMMAND KEYS", lightred, why)) << why;
        key("F10");
        ASSERT_TRUE(showstext(10, 11, "Hit ESC to quit word entry.", yellow, why)) << why;
        type("CAT");
    }

    pc::scaling mode = pc::scaling::sharp;
};

std::string describe(const std::map<std::uint32_t, int>& seen) {
    std::string s;
    char buf[32];
    for (auto [c, n] : seen) {
        std::snprintf(buf, sizeof buf, "%06X x%d ", c, n);
        s += buf;
    }
    return s;
}

TEST_F(windowendtoend, showcommandkeysandanewwordlist) {
    startshow();
    EXPECT_EQ(win.w * 3, win.h * 4) << "the window starts at 4:3: " << win.w << "x" << win.h;

    // Sharp scaling at twice the page's size, as at whole multiples, shows the page's own
    // colours and no others: the word in yellow, its trail in blue, on black.
    std::map<std::uint32_t, int> seen;
    auto pagecoloursonly = [&] {
        seen = wordcolours();
        return seen.size() == 3 && seen.count(black) && seen.count(blue) && seen.count(yellow);
    };
    ASSERT_TRUE(eventually(pagecoloursonly)) << describe(seen);

    // Smooth scaling blends the strokes' edges into colours of no palette.
    scalingto(pc::scaling::smooth);
    ASSERT_TRUE(eventually([&] {
        seen = wordcolours();
        for (auto [c, n] : seen)
            if (c != black && c != blue && c != yellow) return true;
        return false;
    })) << describe(seen);

    wholemultiples();
    ASSERT_TRUE(eventually(pagecoloursonly)) << describe(seen);
    auto corner = colours(0, 0, 100, 60);
    EXPECT_TRUE(corner.size() == 1 && corner.count(black))
        << "far from the word: " << describe(corner);

    // Any key shows the command keys screen once the word has grown.
    key("space");
    std::string why;
    ASSERT_TRUE(showstext(2, 1, "COMMAND KEYS", lightred, why)) << why;
    EXPECT_TRUE(showstext(2, 3, "ESC: to quit the program", lightcyan, why)) << why;
    EXPECT_TRUE(showstext(14, 1, "                  ", lightred, why)) << "padding: " << why;

    // A narrower window while the program waits for a key: drawn again, letterboxed.
    ASSERT_TRUE(x->xdotool({"windowsize", std::to_string(win.id), "1000", "960"}));
    ASSERT_TRUE(eventually([&] { return x->findwindow(pid).w == 1000; }));
    EXPECT_TRUE(showstext(2, 1, "COMMAND KEYS", lightred, why)) << "after the resize: " << why;
    xwindow now = x->findwindow(pid);
    auto bar = x->grab(now.x, now.y, now.w, 200);  // above the 640x480 picture at 180,240
    EXPECT_EQ(std::set<std::uint32_t>(bar.begin(), bar.end()), std::set<std::uint32_t>{black});

    // F10 and a list of one word: CAT, shadow 1, foreground 14 (a full field ends itself).
    // Alt+A and Ctrl+B are keys without a character the field takes; their letters must not
    // arrive as typed text as well.
    key("F10");
    ASSERT_TRUE(showstext(10, 11, "Hit ESC to quit word entry.", yellow, why)) << why;
    type("C");
    key("alt+a");
    type("A");
    key("ctrl+b");
    type("T");
    key("Return");
    type("1");
    key("Return");
    type("14");
    ASSERT_TRUE(showstext(10, 13, "Enter string up to 16 characters:", yellow, why)) << why;
    key("Escape");
    std::string expected = wordrecord("CAT", "1", "14");
    expected.replace(4, 12, std::string(12, ' '));  // the field's blanks after the word
    expected += "\x1A";
    std::string got;
    EXPECT_TRUE(eventually([&] { return (got = readfile(dir + "/WORD.DAT")) == expected; }))
        << "WORD.DAT: " << hex(got) << "\nexpected: " << hex(expected);

    // The show goes on with the new word, then ESC on the command keys screen ends it.
    ASSERT_TRUE(eventually([&] { return wordcolours().count(yellow) > 0; }));
    key("space");
    ASSERT_TRUE(showstext(2, 1, "COMMAND KEYS", lightred, why)) << why;
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

TEST_F(windowendtoend, cgapagesfillthesamepictureinblackandwhite) {
    startshow("cga");
    wholemultiples();
    // 640x200 stretched to the same 4:3 picture: the word still grows a third of the way down.
    std::map<std::uint32_t, int> seen;
    EXPECT_TRUE(eventually([&] {
        seen = wordcolours();
        return seen.size() == 2 && seen.count(black) && seen.count(0xFFFFFF);
    })) << describe(seen);
    auto below = colours(0, 360, 640, 480);
    EXPECT_TRUE(below.size() == 1 && below.count(black)) << "below the word: " << describe(below);
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

TEST_F(windowendtoend, escduringtheshowendswithstatus0) {
    startshow();
    ASSERT_TRUE(eventually([&] { return wordcolours().size() > 1; }));
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
    EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist);
}

TEST_F(windowendtoend, closingthewindowduringtheshowendswithstatus0) {
    startshow();
    ASSERT_TRUE(eventually([&] { return wordcolours().size() > 1; }));
    x->requestclose(win);
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
    EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist);
}

TEST_F(windowendtoend, closingthewindowintheeditorkeepstheoldlist) {
    startshow();
    ASSERT_NO_FATAL_FAILURE(typecatintheeditor());
    key("Return");
    type("1");
    key("Return");
    std::string why;
    ASSERT_TRUE(showstext(10, 15, "Enter number of foreground color:", yellow, why)) << why;
    x->requestclose(win);
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
    EXPECT_EQ(hex(readfile(dir + "/WORD.DAT")), hex(oldlist));
    // Nothing of the new list is left beside the old one.
    EXPECT_EQ(filesin(dir), (std::set<std::string>{"WORD.DAT", "stdout.txt", "stderr.txt"}));
}

// SIGINT, SIGTERM or SIGHUP at the word prompt ends the window as it ends the terminal: the
// usual status, the old list kept and nothing of the new one beside it.
TEST_F(windowendtoend, anendingsignalintheeditorkeepsonlytheoldlist) {
    plainview plain(dir);
    if (!plain.mounted)
        GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    struct restore {
        std::string& dir;
        const std::string top;
        ~restore() { dir = top; }
    } keep{dir, dir};
    const struct {
        const char* name;
        int sig;
        int status;  // as the shell gives it
    } cases[] = {{"SIGINT", SIGINT, 130},
                 {"SIGTERM", SIGTERM, 128 + SIGTERM},
                 {"SIGHUP", SIGHUP, 128 + SIGHUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir = plain.at + "/" + c.name;
        std::filesystem::create_directory(dir);
        std::ofstream(dir + "/WORD.DAT", std::ios::binary) << oldlist;
        startshow();
        ASSERT_NO_FATAL_FAILURE(typecatintheeditor());
        // Beside the old list and the program's output: the new list's own file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                                std::filesystem::directory_iterator()),
                  4);
        kill(pid, c.sig);
        int status = -1;
        ASSERT_TRUE(eventually([&] {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) != pid) return false;
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        })) << "still running after the signal";
        pid = -1;
        EXPECT_EQ(status, c.status) << readfile(dir + "/stderr.txt");
        EXPECT_EQ(hex(readfile(dir + "/WORD.DAT")), hex(oldlist));
        EXPECT_EQ(filesin(dir), (std::set<std::string>{"WORD.DAT", "stdout.txt", "stderr.txt"}));
    }
}

TEST(windowdisplay, nodisplaymeansnographicshardware) {
    const char* bin = builtprograms();
    std::string dir = tempdir();
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir + "/WORD.DAT", std::ios::binary) << wordrecord("HELLO", "1", "14") << "\x1A";
    pid_t pid = spawn(std::string(bin) + "/wordshow", dir,
                      {"WORDSHOW_DISPLAY=window", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(waitexit(pid, timeout_ms), 1);
    EXPECT_EQ(readfile(dir + "/stdout.txt"),
              " Graphics System Error: Graphics hardware not detected\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
