// Figures for bench/window.sh: wordshow in a window on a private X server, measured from the
// outside. The time from start to the first page on the screen (the window's picture turns from
// the white root to the black page) and to the first word's pixels; the processor time of the
// program and of the X server while the show runs and while the command keys screen waits.
//   window_benchprobe <wordshow> [seconds]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/display/window/tests/window_xsession.h"

namespace {

using clk = std::chrono::steady_clock;

std::string record(const char* word, const char* shadow, const char* fg) {
    std::string r(23, '\0');
    r.replace(0, std::strlen(word), word);
    r.replace(17, std::strlen(shadow), shadow);
    r.replace(20, std::strlen(fg), fg);
    return r;
}

bool all(const std::vector<std::uint32_t>& px, std::uint32_t c) {
    for (std::uint32_t p : px)
        if (p != c) return false;
    return !px.empty();
}

bool any(const std::vector<std::uint32_t>& px, std::uint32_t c) {
    for (std::uint32_t p : px)
        if (p == c) return true;
    return false;
}

double ms(clk::time_point a, clk::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_benchprobe <wordshow> [seconds]\n");
        return 2;
    }
    std::string program = std::filesystem::absolute(argv[1]).string();
    int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    xsession x;
    std::string why;
    if (!x.start(why, true)) {
        std::printf("window bench skipped: %s\n", why.c_str());
        return 0;
    }
    char tmpl[] = "/tmp/windowbenchXXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::string dir = tmpl;
    std::ofstream(dir + "/WORD.DAT", std::ios::binary)
        << record("HELLO", "1", "14") << record("WINDOW", "4", "12") << record("A", "2", "10")
        << record("SIXTEEN LETTERS!", "5", "11") << '\x1A';

    auto t0 = clk::now();
    pid_t pid = spawn(program, dir, {"DISPLAY=" + x.displayname(), "WORDSHOW_DISPLAY=window"});
    xwindow w;
    clk::time_point firstpage{}, firstword{};
    while (ms(t0, clk::now()) < 10000) {
        if (!w.id) w = x.findwindow(pid);
        if (w.id) {
            auto centre = x.grab(w.x + w.w / 2 - 16, w.y + w.h / 2 - 16, 32, 32);
            if (firstpage == clk::time_point{} && all(centre, 0x000000)) firstpage = clk::now();
            // The word grows around a third of the way down.
            auto word = x.grab(w.x + w.w / 4, w.y + w.h / 4, w.w / 2, w.h / 6);
            bool lit = false;
            for (std::uint32_t p : word) lit = lit || (p != 0 && p != 0xFFFFFF);
            if (lit) {
                firstword = clk::now();
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (firstword == clk::time_point{}) {
        std::printf("window bench: the show never appeared\n");
        waitexit(pid, 0);
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::printf("start to first page on screen: %.1f ms\n", ms(t0, firstpage));
    std::printf("start to the first word's pixels: %.1f ms\n", ms(t0, firstword));

    auto measure = [&](const char* what) {
        double c0 = cpuseconds(pid), s0 = cpuseconds(x.serverpid());
        auto a = clk::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        double wall = ms(a, clk::now()) / 1000;
        double c1 = cpuseconds(pid), s1 = cpuseconds(x.serverpid());
        std::printf(
            "%s for %.0f s: wordshow %.2f s of processor (%.1f%% of one core), X server %.2f s "
            "(%.1f%%)\n",
            what, wall, c1 - c0, 100 * (c1 - c0) / wall, s1 - s0, 100 * (s1 - s0) / wall);
    };
    measure("show running");

    x.focus(w);
    x.xdotool({"key", "space"});
    auto a = clk::now();
    bool waiting = false;
    while (!waiting && ms(a, clk::now()) < 20000) {
        w = x.findwindow(pid);
        // "COMMAND KEYS" in light red on the second text row.
        waiting = any(x.grab(w.x, w.y + w.h / 25, w.w / 4, w.h / 25), 0xFF5555);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!waiting) {
        std::printf("window bench: the command keys screen never appeared\n");
        waitexit(pid, 0);
        std::filesystem::remove_all(dir);
        return 1;
    }
    measure("command keys screen waiting, 2x (1280x960)");
    // The same wait at the PC's own size, then full screen.
    x.xdotool({"windowsize", std::to_string(w.id), "640", "480"});
    for (int i = 0; i < 100 && x.findwindow(pid).w != 640; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    measure("command keys screen waiting, 1x (640x480)");
    x.focus(w);
    x.xdotool({"key", "F11"});
    for (int i = 0; i < 100 && x.findwindow(pid).w != 1280; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xwindow full = x.findwindow(pid);
    char what[96];
    std::snprintf(what, sizeof what, "command keys screen waiting, full screen (%dx%d)", full.w,
                  full.h);
    measure(what);
    x.xdotool({"key", "Escape"});
    int status = waitexit(pid, 10000);
    std::printf("ESC: exit status %d\n", status);
    std::filesystem::remove_all(dir);
    return status == 0 ? 0 : 1;
}
