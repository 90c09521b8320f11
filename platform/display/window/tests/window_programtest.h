// What the window's end-to-end suites share: one private X server for a suite, a fresh folder
// holding a one-word list for each case, and the built program started in a window on that
// server. A suite derives from windowprogramtest and adds the looks it checks.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/window/tests/window_xsession.h"
#include "tests/support/builtprograms.h"

constexpr int windowtimeout_ms = 15000;

// One word record of WORD.DAT: the word field, then the two colour fields, NUL-filled.
inline std::string wordrecord(const std::string& word, const std::string& shadow,
                              const std::string& fg) {
    std::string r(23, '\0');
    r.replace(0, word.size(), word);
    r.replace(17, shadow.size(), shadow);
    r.replace(20, fg.size(), fg);
    return r;
}

inline std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True as soon as done() is, polled every 50 ms for at most ms.
inline bool eventually(const std::function<bool()>& done, int ms = windowtimeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// A sanitizer build checks the program's memory at its end; the desktop bus library's is not ours.
inline std::string leakrules() {
    const char* given = std::getenv("LSAN_OPTIONS");
    std::string rules = "LSAN_OPTIONS=";
    if (given && *given) rules += std::string(given) + ":";
    return rules + "print_suppressions=0:suppressions=" WINDOW_LSAN_SUPPRESSIONS;
}

// The names of the files in a folder, to tell what a run left there.
inline std::set<std::string> filesin(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// A fresh folder under /tmp; empty when none can be made.
inline std::string tempdir() {
    char tmpl[] = "/tmp/windowtestXXXXXX";
    return mkdtemp(tmpl) ? tmpl : "";
}

// A folder on a file system without unnamed files (a bindfs view), where the new list has a
// name while it is typed: the one an abrupt end could leave behind. Unmounted at the end.
class plainview {
public:
    explicit plainview(const std::string& top) : files(top + "/files"), at(top + "/view") {
        std::filesystem::create_directory(files);
        std::filesystem::create_directory(at);
        mounted =
            onpath("bindfs") &&
            std::system(
                ("bindfs --no-allow-other '" + files + "' '" + at + "' >/dev/null 2>&1").c_str()) ==
                0;
    }
    ~plainview() {
        if (mounted) std::system(("umount -l '" + at + "' 2>/dev/null").c_str());
    }
    std::string files, at;
    bool mounted = false;
};

class windowprogramtest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        x = new xsession;
        if (!x->start(skipwhy)) {
            delete x;
            x = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete x;
        x = nullptr;
    }

    void SetUp() override {
        if (!x) GTEST_SKIP() << skipwhy;
        program = std::string(builtprograms()) + "/wordshow";
        dir = tempdir();
        ASSERT_FALSE(dir.empty());
        oldlist = wordrecord("HELLO", "1", "14") + "\x1A";
        std::ofstream(dir + "/WORD.DAT", std::ios::binary) << oldlist;
    }

    void TearDown() override {
        if (pid > 0) waitexit(pid, 0);  // still running after a failure: killed
        if (managed) x->stopwindowmanager();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // A window manager for this case alone, stopped as the case ends, however it ends; false,
    // with why, when it cannot run.
    bool withwindowmanager(std::string& why) { return managed = x->startwindowmanager(why); }

    // The program in a window, with these settings besides; its window found and focused.
    void startshow(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> env{"DISPLAY=" + x->displayname(), "WORDSHOW_DISPLAY=window",
                                     leakrules()};
        env.insert(env.end(), extra.begin(), extra.end());
        pid = spawn(program, dir, env);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(eventually([&] { return (win = x->findwindow(pid)).id != 0; }))
            << "no window; stderr: " << readfile(dir + "/stderr.txt");
        x->focus(win);
    }

    void key(const std::string& name) { ASSERT_TRUE(x->xdotool({"key", "--delay", "40", name})); }
    void type(const std::string& text) { ASSERT_TRUE(x->xdotool({"type", "--delay", "40", text})); }

    int finish() {
        int status = waitexit(pid, windowtimeout_ms);
        pid = -1;
        return status;
    }

    static inline xsession* x = nullptr;
    static inline std::string skipwhy;
    std::string program, dir, oldlist;
    pid_t pid = -1;
    xwindow win;
    bool managed = false;  // a window manager runs for this case
};
