// The built wordshow as a desktop user meets its window, on a private X server: full screen and
// back with and without a window manager, a resized window, what a window waiting for a key
// costs with each way of drawing, the message when no window can open, and a terminal run that
// never maps the window's libraries. Skipped when Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "platform/display/window/place.h"
#include "platform/display/window/tests/window_programtest.h"
#include "platform/display/window/tests/window_xsession.h"
#include "tests/support/ptyrun.h"

namespace {

constexpr std::uint32_t black = 0x000000, lightred = 0xFF5555;
constexpr int timeout_ms = windowtimeout_ms;

std::string where(const xwindow& w) {
    return std::to_string(w.w) + "x" + std::to_string(w.h) + " at " + std::to_string(w.x) + "," +
           std::to_string(w.y);
}

// One X server for the suite; a window manager on it for the cases that ask for one.
class desktop : public windowprogramtest {
protected:
    // The command keys screen: one key once the first word shows (any other would go back to
    // the show).
    void commandkeys() {
        ASSERT_TRUE(eventually([&] {
            win = x->findwindow(pid);
            auto px = x->grab(win.x + win.w / 4, win.y + win.h / 4, win.w / 2, win.h / 4);
            return std::set<std::uint32_t>(px.begin(), px.end()).size() > 1;
        })) << "no word shown";
        key("space");
        ASSERT_TRUE(eventually([&] { return redinrow(1); })) << "no command keys screen";
    }

    // Any light red in text row r of the 4:3 picture of the window as it is now.
    bool redinrow(int r) {
        win = x->findwindow(pid);
        pc::placement p = pc::placepicture(win.w, win.h, pc::scaling::sharp);
        int y0 = p.y + r * p.h / 25, y1 = p.y + (r + 1) * p.h / 25;
        auto px = x->grab(win.x + p.x, win.y + y0, p.w / 2, y1 - y0);
        return std::set<std::uint32_t>(px.begin(), px.end()).count(lightred) > 0;
    }

    // The colours of the window's pixels outside the 4:3 picture (none when it fills the window
    // exactly): only black when the picture is where the window's size puts it.
    std::set<std::uint32_t> bars() {
        win = x->findwindow(pid);
        pc::placement p = pc::placepicture(win.w, win.h, pc::scaling::sharp);
        std::set<std::uint32_t> seen;
        auto add = [&](int bx, int by, int bw, int bh) {
            if (bw <= 0 || bh <= 0) return;
            auto px = x->grab(win.x + bx, win.y + by, bw, bh);
            seen.insert(px.begin(), px.end());
        };
        add(0, 0, p.x, win.h);
        add(p.x + p.w, 0, win.w - p.x - p.w, win.h);
        add(0, 0, win.w, p.y);
        add(0, p.y + p.h, win.w, win.h - p.y - p.h);
        return seen;
    }

    // F11 (or Alt+Enter) makes the window cover the screen, with the picture drawn for that
    // size (its text where that size puts it, black bars above and below), and again gives back
    // the old size and place.
    void fullscreenandback(const std::string& togglekey) {
        xwindow before = x->findwindow(pid);
        key(togglekey);
        xwindow full;
        EXPECT_TRUE(eventually([&] {
            full = x->findwindow(pid);
            return full.x == 0 && full.y == 0 && full.w == 1280 && full.h == 1024;
        })) << togglekey
            << ": the window is " << where(full) << ", not the screen's 1280x1024 at 0,0";
        EXPECT_TRUE(eventually([&] { return redinrow(1) && barsblack(); }))
            << togglekey << ": the picture does not fill the screen at 4:3";
        key(togglekey);
        xwindow back;
        EXPECT_TRUE(eventually([&] {
            back = x->findwindow(pid);
            return back.x == before.x && back.y == before.y && back.w == before.w &&
                   back.h == before.h;
        })) << togglekey
            << " again: the window is " << where(back) << ", not " << where(before) << " as before";
        EXPECT_TRUE(eventually([&] { return redinrow(1) && barsblack(); }))
            << togglekey << " again: the picture does not fill the window";
    }

    bool barsblack() {
        std::set<std::uint32_t> seen = bars();
        return seen.empty() || seen == std::set<std::uint32_t>{black};
    }
};

TEST_F(desktop, fullscreenandbackwithoutawindowmanager) {
    startshow();
    commandkeys();
    for (const char* k : {"F11", "alt+Return"}) fullscreenandback(k);
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// A window resized by its user, not to a whole multiple: the picture still fills it at 4:3,
// centred between black bars, and sharp scaling keeps most of its pixels the page's own
// colours where smooth scaling blends them.
TEST_F(desktop, aresizedwindowisfilledat43) {
    startshow();
    commandkeys();
    ASSERT_TRUE(x->xdotool({"windowsize", std::to_string(win.id), "1200", "1000"}));
    ASSERT_TRUE(eventually([&] { return x->findwindow(pid).w == 1200; }));
    std::set<std::uint32_t> seen;
    EXPECT_TRUE(eventually([&] {
        return redinrow(1) && (seen = bars()) == std::set<std::uint32_t>{black};
    })) << seen.size()
        << " colours in the bars";
    pc::placement p = pc::placepicture(1200, 1000, pc::scaling::sharp);
    EXPECT_EQ(p.w * 3, p.h * 4);

    // "COMMAND KEYS" in light red on black: count the pixels of neither colour in its row.
    auto blended = [&] {
        win = x->findwindow(pid);
        auto px = x->grab(win.x + p.x, win.y + p.y + p.h / 25, p.w / 4, p.h / 25);
        int n = 0;
        for (std::uint32_t c : px) n += c != black && c != lightred;
        return n;
    };
    // The same count twice running: the picture is settled at this size.
    int sharp = -1;
    ASSERT_TRUE(eventually([&] {
        int now = blended();
        bool settled = now == sharp;
        sharp = now;
        return settled;
    }));
    key("shift+F11");  // whole pixels
    key("shift+F11");  // smooth
    int smooth = 0;
    EXPECT_TRUE(eventually([&] { return (smooth = blended()) > 2 * sharp; }))
        << "sharp " << sharp << " blended pixels, smooth " << smooth;
    EXPECT_GT(sharp, 0) << "sharp scaling at 1.875 x 2.25 blends the edges it straddles";
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// A window waiting for a key costs next to no processor time however it draws, the cursor
// blinking all the while; the picture drawn in parts is the picture drawn whole.
struct drawing {
    const char* renderer;  // SDL_RENDER_DRIVER; empty: the program's own choice
    double limit;          // of one core
};

// Named in test listings by its renderer, not by its bytes (a pointer that differs each build).
void PrintTo(const drawing& d, std::ostream* os) {
    *os << (*d.renderer ? d.renderer : "chosen") << " renderer, under " << d.limit << " of a core";
}

class waitingwindow : public desktop, public ::testing::WithParamInterface<drawing> {};

TEST_P(waitingwindow, costsnexttonothing) {
    std::string renderer = GetParam().renderer;
    std::vector<std::string> env{"SDL_RENDER_DRIVER=" + renderer};
    if (renderer == "opengl") {
        // Mesa's driver is unloaded before a sanitizer build's leak check, so what it keeps
        // cannot be named for a suppression: no leak check for this run.
        const char* given = std::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") +
                      (given && *given ? std::string(given) + ":" : "") + "detect_leaks=0");
    }
    startshow(env);
    commandkeys();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    double c0 = cpuseconds(pid);
    auto a = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    double used = cpuseconds(pid) - c0;
    EXPECT_LT(used / wall, GetParam().limit)
        << renderer << ": " << used << " s of processor in " << wall << " s";
    EXPECT_TRUE(redinrow(1) && barsblack()) << renderer;

    // The picture after many blinks, drawn as parts, against the same picture drawn whole
    // (the scaling stepped round to sharp again), but for the blinking cursor's cell.
    auto picture = [&] {
        win = x->findwindow(pid);
        pc::placement p = pc::placepicture(win.w, win.h, pc::scaling::sharp);
        auto px = x->grab(win.x + p.x, win.y + p.y, p.w, p.h);
        int cellw = (p.w * 8 + 639) / 640 + 1, cellh = (p.h * 16 + 399) / 400 + 1;
        for (int y = 0; y < cellh && y < p.h; ++y)
            for (int cx = 0; cx < cellw && cx < p.w; ++cx)
                px[static_cast<std::size_t>(y) * p.w + cx] = 0;
        return px;
    };
    auto parts = picture();
    for (int i = 0; i < 3; ++i) key("shift+F11");
    std::string t;
    ASSERT_TRUE(
        eventually([&] { return (t = x->title(win)).find("sharp") != std::string::npos; }, 3000))
        << t;
    // The title changes before the picture is drawn again: wait for the picture itself.
    std::size_t differ = 0;
    EXPECT_TRUE(eventually(
        [&] {
            auto whole = picture();
            differ = parts.size() == whole.size() ? 0 : parts.size() + whole.size();
            for (std::size_t i = 0; i < parts.size() && i < whole.size(); ++i)
                differ += parts[i] != whole[i];
            return differ == 0;
        },
        3000))
        << renderer << ": " << differ << " pixels differ from the picture drawn whole";
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// OpenGL without a graphics card is Mesa's software rasteriser, whose every frame wakes its
// threads: a few per cent of a core for the blinks alone, where a whole repaint at each blink
// costs 30 to 45 per cent.
INSTANTIATE_TEST_SUITE_P(renderers, waitingwindow,
                         ::testing::Values(drawing{"", 0.02}, drawing{"software", 0.02},
                                           drawing{"opengl", 0.10}),
                         [](const auto& info) {
                             return *info.param.renderer ? std::string(info.param.renderer)
                                                         : std::string("chosen");
                         });

TEST_F(desktop, fullscreenandbackunderawindowmanager) {
    std::string why;
    if (!withwindowmanager(why)) GTEST_SKIP() << why;
    startshow();
    commandkeys();
    fullscreenandback("F11");
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// A window manager that crashed leaves its root window properties behind: the window is then
// placed and made full screen as on a server that never ran one, not left waiting for a frame
// that nobody draws.
TEST_F(desktop, aleftoverofadeadwindowmanagerisnone) {
    std::string why;
    if (!withwindowmanager(why)) GTEST_SKIP() << why;
    ASSERT_TRUE(eventually([&] { return !x->cardinals(0, "_NET_WORKAREA").empty(); }))
        << "the window manager tells no work area";
    x->killwindowmanager();
    startshow();
    const pc::windowsize largest = pc::startsize(1280, 1024);
    EXPECT_EQ(where(win), where({0, 0, 32, largest.w, largest.h}));
    commandkeys();
    fullscreenandback("F11");
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// Under a window manager the first window and its frame lie within the work area (the screen,
// less what panels keep), the window at the largest whole multiple of the picture that leaves
// room for the frame, and the frame centred there. On this screen any frame leaves room for the
// same size; the centre tells the frame the window manager answered with (openbox's, thin) from
// the program's guess at one, which is thicker on every side.
TEST_F(desktop, thefirstwindowanditsframefittheworkarea) {
    std::string why;
    if (!withwindowmanager(why)) GTEST_SKIP() << why;
    startshow();
    std::vector<long> frame, work;
    ASSERT_TRUE(eventually([&] {
        win = x->findwindow(pid);
        frame = x->cardinals(win.id, "_NET_FRAME_EXTENTS");
        return frame.size() == 4;
    })) << "the window manager sets no frame";
    work = x->cardinals(0, "_NET_WORKAREA");
    ASSERT_GE(work.size(), 4u);
    const long left = frame[0], right = frame[1], top = frame[2], bottom = frame[3];
    const long x0 = win.x - left, y0 = win.y - top;
    const long x1 = win.x + win.w + right, y1 = win.y + win.h + bottom;
    std::string seen = "frame " + std::to_string(x0) + "," + std::to_string(y0) + " to " +
                       std::to_string(x1) + "," + std::to_string(y1) + ", work area " +
                       std::to_string(work[2]) + "x" + std::to_string(work[3]) + " at " +
                       std::to_string(work[0]) + "," + std::to_string(work[1]);
    EXPECT_TRUE(x0 >= work[0] && y0 >= work[1] && x1 <= work[0] + work[2] &&
                y1 <= work[1] + work[3])
        << seen;
    EXPECT_EQ(x0 - work[0], (work[2] - (x1 - x0)) / 2) << "not centred across: " << seen;
    EXPECT_EQ(y0 - work[1], (work[3] - (y1 - y0)) / 2) << "not centred down: " << seen;
    pc::windowsize largest =
        pc::startsize(int(work[2] - left - right), int(work[3] - top - bottom));
    EXPECT_EQ(win.w, largest.w) << seen;
    EXPECT_EQ(win.h, largest.h) << seen;
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// The window carries the program's icon for the desktop's task bar and switcher: the show's
// own word, its red trail and its yellow face, on a transparent ground, as the build drew it.
TEST_F(desktop, thewindowcarriestheprogramsicon) {
    startshow();
    std::vector<long> icon;
    ASSERT_TRUE(eventually([&] {
        return (icon = x->cardinals(win.id, "_NET_WM_ICON")).size() > 2;
    })) << "no _NET_WM_ICON";
    ASSERT_EQ(icon[0], 64);
    ASSERT_EQ(icon[1], 64);
    ASSERT_EQ(icon.size(), 2u + 64 * 64);
    auto pixel = [&](int px, int py) {
        return static_cast<std::uint32_t>(icon[2 + std::size_t(py) * 64 + px]);  // 0xAARRGGBB
    };
    int trail = 0, face = 0;
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px) {
            std::uint32_t p = pixel(px, py);
            trail += p == 0xFFAA0000;                               // red, whole
            face += (p >> 24) == 0xFF && ((p >> 8) & 0xFF) > 0x40;  // with the face's yellow in it
        }
    EXPECT_GT(trail, 64 * 64 / 8) << "too little of the red trail";
    EXPECT_GT(face, 10) << "too little of the yellow word";
    for (auto [px, py] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 63}})
        EXPECT_EQ(pixel(px, py) >> 24, 0u) << "not transparent at " << px << "," << py;
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// No window can open: the period's message on standard output, then a line on standard error
// naming the display and SDL's reason, and status 1. A screen the suite's own server does not
// have stands for a desktop that cannot be reached: no other server can answer for it.
TEST_F(desktop, thereasonandthedisplayfollowthegraphicserror) {
    const std::string unreachable = x->displayname() + ".9";
    struct {
        std::vector<std::string> env;
        std::string named;  // in the line on standard error
    } cases[] = {
        {{"DISPLAY=" + unreachable, "WAYLAND_DISPLAY="}, "(DISPLAY=" + unreachable + "): "},
        {{"DISPLAY=", "WAYLAND_DISPLAY="}, "(neither DISPLAY nor WAYLAND_DISPLAY is set): "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> env = c.env;
        env.push_back("WORDSHOW_DISPLAY=window");
        env.push_back(leakrules());
        pid = spawn(program, dir, env);
        EXPECT_EQ(finish(), 1) << c.named;
        EXPECT_EQ(readfile(dir + "/stdout.txt"),
                  " Graphics System Error: Graphics hardware not detected\n");
        std::string err = readfile(dir + "/stderr.txt");
        EXPECT_EQ(err.rfind("wordshow: no window " + c.named, 0), 0u) << err;
        EXPECT_GT(err.size(), ("wordshow: no window " + c.named).size() + 2)
            << "no reason: " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
}

// A terminal run never maps SDL or the window module; a window run does (so the check can
// fail), and a desktop that cannot be reached, or makes no window, leaves the automatic choice
// to the terminal. Each run is looked at once it shows where it went: the show's first page on
// the terminal, or its window on the desktop.
TEST_F(desktop, aterminalrunmapsnowindowlibraries) {
    const std::string unreachable = x->displayname() + ".9";
    struct {
        std::vector<std::string> env;
        bool terminal, sdl;
        const char* what;
    } cases[] = {
        {{"WORDSHOW_DISPLAY=terminal", "DISPLAY=" + x->displayname()},
         true,
         false,
         "terminal named"},
        {{"WORDSHOW_DISPLAY=auto", "DISPLAY=", "WAYLAND_DISPLAY="},
         true,
         false,
         "auto, no desktop"},
        {{"WORDSHOW_DISPLAY=auto", "DISPLAY=" + unreachable, "WAYLAND_DISPLAY="},
         true,
         true,
         "auto, desktop unreachable"},
        // A visual the X server does not have: SDL starts, but no window can be made on it.
        {{"WORDSHOW_DISPLAY=auto", "DISPLAY=" + x->displayname(),
          "SDL_VIDEO_X11_WINDOW_VISUALID=0x7777"},
         true,
         true,
         "auto, no window can be made"},
        {{"WORDSHOW_DISPLAY=window", "DISPLAY=" + x->displayname()}, false, true, "window"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> env = c.env;
        env.push_back("TERM=xterm-256color");
        env.push_back(leakrules());
        // The alternate screen, then a half block of a graphics page: the show is on the terminal.
        ptyrun r = runonpty(
            program, dir, env,
            [&](const std::string& out, pid_t shown) {
                return out.find("\xE2\x96\x80") != std::string::npos ||
                       x->findwindow(shown).id != 0;
            },
            timeout_ms);
        ASSERT_TRUE(r.seen) << c.what << ": neither a page on the terminal nor a window";
        const bool tookterminal = r.output.find("\x1B[?1049h") != std::string::npos;
        EXPECT_EQ(tookterminal, c.terminal) << c.what;
        EXPECT_EQ(r.maps.find("libSDL2") != std::string::npos, c.sdl) << c.what;
        EXPECT_EQ(r.maps.find("/window.so") != std::string::npos, c.sdl) << c.what;
        EXPECT_NE(r.maps.find("/wordshow"), std::string::npos) << c.what << ": no maps read";
    }
}

// DISPLAY names a screen: the window opens on that one, and full screen covers that screen.
TEST_F(desktop, thewindowopensonthescreendisplaynames) {
    xsession two;
    std::string why;
    ASSERT_TRUE(two.start(why, false, true)) << why;
    pid = spawn(program, dir,
                {"DISPLAY=" + two.displayname() + ".1", "WORDSHOW_DISPLAY=window", leakrules()});
    ASSERT_GT(pid, 0);
    xwindow onfirst, onsecond;
    ASSERT_TRUE(eventually([&] {
        onfirst = two.findwindow(pid, 0);
        onsecond = two.findwindow(pid, 1);
        return onfirst.id || onsecond.id;
    })) << "no window; stderr: "
        << readfile(dir + "/stderr.txt");
    EXPECT_EQ(onfirst.id, 0u) << "the window is on screen 0";
    ASSERT_NE(onsecond.id, 0u);
    EXPECT_LE(onsecond.w, 800) << "sized for the first screen: " << where(onsecond);
    two.focus(onsecond);
    ASSERT_TRUE(two.xdotool({"key", "F11"}));
    xwindow full;
    EXPECT_TRUE(eventually([&] {
        full = two.findwindow(pid, 1);
        return full.x == 0 && full.y == 0 && full.w == 800 && full.h == 600;
    })) << "full screen is "
        << where(full) << ", not the second screen's 800x600 at 0,0";
    ASSERT_TRUE(two.xdotool({"key", "Escape"}));
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

// Over the full screen the pointer hides a moment after it last moved and shows again as it
// moves; in a window it shows. Told by the cursor the X server shows under the pointer.
TEST_F(desktop, thepointerhidesoverthefullscreen) {
    startshow();
    commandkeys();
    auto moveto = [&](int px, int py) {
        ASSERT_TRUE(x->xdotool({"mousemove", std::to_string(px), std::to_string(py)}));
    };
    moveto(win.x + win.w / 2, win.y + win.h / 2);
    EXPECT_TRUE(eventually([&] { return x->pointervisible(); })) << "no pointer over the window";
    key("F11");
    ASSERT_TRUE(eventually([&] {
        xwindow full = x->findwindow(pid);
        return full.w == 1280 && full.h == 1024;
    })) << "not full screen";
    EXPECT_TRUE(eventually([&] { return !x->pointervisible(); }))
        << "the pointer stays over the full screen";
    moveto(300, 300);
    EXPECT_TRUE(eventually([&] { return x->pointervisible(); }))
        << "hidden still after the pointer moved";
    EXPECT_TRUE(eventually([&] { return !x->pointervisible(); })) << "not hidden again once still";
    key("F11");
    EXPECT_TRUE(eventually([&] { return x->pointervisible(); })) << "hidden still in the window";
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

}  // namespace
