// The built wordshow when the desktop goes away under its window. The X server ends, or the
// window's client is killed: the program ends soon with status 1 and one line on standard
// error naming the display, the word list as it was even with the editor open. Another program
// destroys the window: as closing it. The Wayland compositor ends: status 1 and a line naming
// it. Skipped when Xvfb or xdotool (or, for the compositor, sway and grim) are missing.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/display/window/tests/window_programtest.h"
#include "platform/display/window/tests/window_waylandsession.h"
#include "platform/display/window/tests/window_xsession.h"

namespace {

// The program ends within a second of its desktop's going on an idle machine; a sanitizer
// build on two busy cores is given room, not a window that never ends.
constexpr int endwithin_ms = 3000;
constexpr std::uint32_t black = 0x000000, lightred = 0xFF5555;

class desktopgone : public windowprogramtest {
protected:
    // The program in a window on a server of its own, one the case may end.
    void startonown(xsession& own) {
        std::string why;
        ASSERT_TRUE(own.start(why)) << why;
        pid = spawn(program, dir,
                    {"DISPLAY=" + own.displayname(), "WORDSHOW_DISPLAY=window", leakrules()});
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(eventually([&] { return (win = own.findwindow(pid)).id != 0; }))
            << "no window; stderr: " << readfile(dir + "/stderr.txt");
        own.focus(win);
        ASSERT_TRUE(eventually([&] { return colours(own).size() > 1; })) << "no word shown";
    }

    // The part of the window on the screen (the suite's 1280x1024), as it is now.
    std::vector<std::uint32_t> shot(xsession& s) {
        win = s.findwindow(pid);
        int x0 = std::max(win.x, 0), y0 = std::max(win.y, 0);
        return s.grab(x0, y0, std::min(win.x + win.w, 1280) - x0,
                      std::min(win.y + win.h, 1024) - y0);
    }

    std::set<std::uint32_t> colours(xsession& s) {
        auto px = shot(s);
        return std::set<std::uint32_t>(px.begin(), px.end());
    }

    // From the command keys screen into the editor, a word typed and seen on the screen.
    void typeaword(xsession& s) {
        ASSERT_TRUE(s.xdotool({"key", "space"}));
        ASSERT_TRUE(eventually([&] { return colours(s).count(lightred) > 0; }))
            << "no command keys screen";
        ASSERT_TRUE(s.xdotool({"key", "F10"}));
        ASSERT_TRUE(eventually([&] { return colours(s).count(lightred) == 0; })) << "no word entry";
        auto before = shot(s);
        ASSERT_TRUE(s.xdotool({"type", "--delay", "40", "CAT"}));
        ASSERT_TRUE(eventually([&] { return shot(s) != before; })) << "nothing typed";
    }

    // The end after the desktop went: status 1 within the time, one line naming the display,
    // nothing on standard output, the old list alone in its folder.
    void endsasgone(const std::string& display, std::chrono::steady_clock::time_point since) {
        int status = waitexit(pid, endwithin_ms * 5);
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
        pid = -1;
        EXPECT_EQ(status, 1) << "-1: still running " << endwithin_ms * 5
                             << " ms after, or killed by a signal";
        EXPECT_LT(took * 1000, endwithin_ms) << "ended " << took << " s after its desktop went";
        std::string err = readfile(dir + "/stderr.txt");
        std::string head = "wordshow: the window's desktop went away (" + display + "): ";
        EXPECT_EQ(err.rfind(head, 0), 0u) << err;
        EXPECT_GT(err.size(), head.size() + 2) << "no reason: " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(readfile(dir + "/stdout.txt"), "");
        EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist);
        EXPECT_EQ(filesin(dir), (std::set<std::string>{"WORD.DAT", "stdout.txt", "stderr.txt"}));
    }
};

// Each way five times over: whichever call the program is in when the connection breaks
// (drawing the show, waiting for the next page), it ends the same way.
TEST_F(desktopgone, thexdisplaygoesunderthewindow) {
    const struct {
        const char* how;
        int sig;  // the server ends by this signal; 0: xdotool windowkill kills the client
    } ways[] = {{"the server ends", SIGTERM},
                {"the server is killed", SIGKILL},
                {"the client is killed", 0}};
    for (const auto& w : ways)
        for (int round = 1; round <= 5; ++round) {
            SCOPED_TRACE(std::string(w.how) + ", round " + std::to_string(round));
            xsession own;
            startonown(own);
            if (HasFatalFailure()) return;
            const std::string display = "DISPLAY=" + own.displayname();
            auto since = std::chrono::steady_clock::now();
            if (w.sig)
                own.endserver(w.sig);
            else
                ASSERT_TRUE(own.xdotool({"windowkill", std::to_string(win.id)}));
            endsasgone(display, since);
        }
}

// A write to the X connection that finds it closed by the server (strace makes one such write
// fail as the system does: EPIPE, and SIGPIPE) ends the program as a broken connection does,
// never by the signal, silently, whichever request it was.
TEST_F(desktopgone, awritetoaclosedconnectionendsasthedisplaygoing) {
    if (!onpath("strace") || std::system("strace -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed or may not trace here";
    for (int nth : {60, 150}) {
        SCOPED_TRACE("X write " + std::to_string(nth));
        // A leak check cannot run under strace: it traces the process itself.
        pid = spawn(
            "strace", dir,
            {"DISPLAY=" + x->displayname(), "WORDSHOW_DISPLAY=window",
             "ASAN_OPTIONS=detect_leaks=0"},
            {"-o", "/dev/null", "-e", "trace=writev", "-e",
             "inject=writev:error=EPIPE:signal=SIGPIPE:when=" + std::to_string(nth), program});
        ASSERT_GT(pid, 0);
        int status = finish();
        EXPECT_EQ(status, 1) << "-1: still running, or killed by a signal";
        std::string err = readfile(dir + "/stderr.txt");
        std::string head =
            "wordshow: the window's desktop went away (DISPLAY=" + x->displayname() + "): ";
        EXPECT_EQ(err.rfind(head, 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist);
    }
}

// A word being typed in the editor when the server goes: the old list stays, and nothing of
// the new one is left beside it, where the new list is unnamed and where it has a name.
TEST_F(desktopgone, theeditorkeepstheoldlistwhenthedisplaygoes) {
    plainview plain(dir);
    struct restore {
        std::string& dir;
        const std::string top;
        ~restore() { dir = top; }
    } keep{dir, dir};
    std::vector<std::string> folders{dir + "/unnamed"};
    if (plain.mounted)
        folders.push_back(plain.at + "/named");
    else
        std::cout
            << "[ note ] no bindfs view here: only the folder where the new list is unnamed\n";
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        dir = folder;
        std::filesystem::create_directory(dir);
        std::ofstream(dir + "/WORD.DAT", std::ios::binary) << oldlist;
        xsession own;
        startonown(own);
        typeaword(own);
        if (HasFatalFailure()) return;
        const std::string display = "DISPLAY=" + own.displayname();
        auto since = std::chrono::steady_clock::now();
        own.endserver(SIGKILL);
        endsasgone(display, since);
    }
}

// Destroyed by another program (xdotool windowclose), the window is taken as closed: status 0,
// during the show at once, in the editor with the old list kept and nothing beside it.
TEST_F(desktopgone, awindowdestroyedunderitendsasclosing) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "in the editor" : "during the show");
        std::ofstream(dir + "/WORD.DAT", std::ios::binary) << oldlist;
        startshow();
        ASSERT_TRUE(eventually([&] { return colours(*x).size() > 1; })) << "no word shown";
        if (editor) typeaword(*x);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(x->xdotool({"windowclose", std::to_string(win.id)}));
        EXPECT_EQ(finish(), 0) << "-1: still running, or killed; stderr: "
                               << readfile(dir + "/stderr.txt");
        EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist);
        EXPECT_EQ(filesin(dir), (std::set<std::string>{"WORD.DAT", "stdout.txt", "stderr.txt"}));
    }
}

// Under a window manager too, windowed and over the full screen, in each of the program's
// screens: the window destroyed is taken as closed, the old list kept.
TEST_F(desktopgone, awindowdestroyedunderawindowmanagerendsasclosing) {
    std::string why;
    if (!withwindowmanager(why)) GTEST_SKIP() << why;
    enum class screen { show, commandkeys, editor };
    const char* names[] = {"the show", "the command keys screen", "the editor"};
    for (bool full : {false, true})
        for (screen at : {screen::show, screen::commandkeys, screen::editor}) {
            SCOPED_TRACE(std::string(names[int(at)]) + (full ? ", full screen" : ", windowed"));
            std::ofstream(dir + "/WORD.DAT", std::ios::binary) << oldlist;
            startshow();
            ASSERT_TRUE(eventually([&] { return colours(*x).size() > 1; })) << "no word shown";
            if (full) {
                key("F11");
                ASSERT_TRUE(eventually([&] {
                    win = x->findwindow(pid);
                    return win.x == 0 && win.y == 0 && win.w == 1280 && win.h == 1024;
                })) << "not full screen";
            }
            if (at == screen::commandkeys) {
                key("space");
                ASSERT_TRUE(eventually([&] { return colours(*x).count(lightred) > 0; }))
                    << "no command keys screen";
            }
            if (at == screen::editor) typeaword(*x);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(x->xdotool({"windowclose", std::to_string(win.id)}));
            EXPECT_EQ(finish(), 0)
                << "-1: still running, or killed; stderr: " << readfile(dir + "/stderr.txt");
            EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist);
            EXPECT_EQ(filesin(dir),
                      (std::set<std::string>{"WORD.DAT", "stdout.txt", "stderr.txt"}));
        }
}

// The compositor ends under the show: a failure, not the quit that SDL reports it as.
TEST(waylanddesktopgone, thecompositorgoesunderthewindow) {
    waylandsession desk;
    std::string why;
    if (!desk.start(why)) GTEST_SKIP() << why;
    std::string dir = tempdir();
    ASSERT_FALSE(dir.empty());
    std::string oldlist = wordrecord("HELLO", "1", "14") + "\x1A";
    std::ofstream(dir + "/WORD.DAT", std::ios::binary) << oldlist;
    std::vector<std::string> env = desk.clientenv();
    std::string socket;
    for (const std::string& e : env)
        if (e.rfind("WAYLAND_DISPLAY=", 0) == 0) socket = e;
    env.insert(env.end(), {"WORDSHOW_DISPLAY=window", "DISPLAY=", leakrules()});
    pid_t pid = spawn(std::string(builtprograms()) + "/wordshow", dir, env);
    ASSERT_GT(pid, 0);
    int w = 0, h = 0;
    bool shown = eventually([&] {
        auto shot = desk.grab(w, h);
        return std::set<std::uint32_t>(shot.begin(), shot.end()).size() > 1;
    });
    if (!shown) waitexit(pid, 0);
    ASSERT_TRUE(shown) << "no word shown; stderr: " << readfile(dir + "/stderr.txt");
    auto since = std::chrono::steady_clock::now();
    desk.stop();
    int status = waitexit(pid, endwithin_ms * 5);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    EXPECT_EQ(status, 1) << "-1: still running, or killed by a signal";
    EXPECT_LT(took * 1000, endwithin_ms) << "ended " << took << " s after the compositor";
    std::string err = readfile(dir + "/stderr.txt");
    std::string head = "wordshow: the window's desktop went away (" + socket + "): ";
    EXPECT_EQ(err.rfind(head, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist);
    std::filesystem::remove_all(dir);
}

}  // namespace
