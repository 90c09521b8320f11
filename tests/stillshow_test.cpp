// A show with nothing to show, in the terminal: a list of only the end byte, one whose every
// word is black on black, and one the editor emptied. Once a whole round has changed nothing on
// view, the program waits for a key at no cost, and the key still acts at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "tests/support/builtprograms.h"
#include "tests/support/idle.h"

namespace {

using clock_type = std::chrono::steady_clock;

std::string record(const std::string& word, const std::string& shadow, const std::string& fg) {
    std::string r(23, '\0');
    r.replace(0, word.size(), word);
    r.replace(17, shadow.size(), shadow);
    r.replace(20, fg.size(), fg);
    return r;
}

struct showonpty {
    pid_t pid = -1;
    int master = -1;
    std::string output;

    bool start(const std::string& dir) {
        winsize size{30, 100, 0, 0};
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("TERM", "xterm-256color", 1);
            setenv("WORDSHOW_DISPLAY", "terminal", 1);
            setenv("WORDSHOW_PIXELS", "cells", 1);
            const std::string program = std::string(builtprograms()) + "/wordshow";
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid > 0;
    }
    // Reads what the program wrote, for at most ms.
    void drain(int ms) {
        char buf[4096];
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, ms) > 0) {
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) output.append(buf, std::size_t(n));
        }
    }
    bool waitfor(const std::string& text, int ms) {
        const auto deadline = clock_type::now() + std::chrono::milliseconds(ms);
        while (output.find(text) == std::string::npos && clock_type::now() < deadline) drain(50);
        return output.find(text) != std::string::npos;
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    bool becomesidle(int ms) {
        return ::becomesidle(pid, ms, [this] { drain(50); });
    }
    // The exit status, or -1 when it had not ended within ms (it is then killed).
    int finish(int ms) {
        const auto deadline = clock_type::now() + std::chrono::milliseconds(ms);
        int status = 0;
        while (clock_type::now() < deadline) {
            drain(20);
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }
    ~showonpty() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
    }
};

struct stilllist {
    const char* name;
    std::string list;
    std::string keys;  // typed once the show is on, before the stillness is awaited
};

void PrintTo(const stilllist& l, std::ostream* os) { *os << l.name; }

class stillshow : public ::testing::TestWithParam<stilllist> {};

TEST_P(stillshow, waitsforakeyatnocost) {
    char tmpl[] = "/tmp/stillshowXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::ofstream(dir + "/WORD.DAT", std::ios::binary) << GetParam().list;
    {
        showonpty show;
        ASSERT_TRUE(show.start(dir));
        ASSERT_TRUE(show.waitfor("\x1b[?1049h", 30000)) << "the show never took the terminal";
        if (!GetParam().keys.empty()) {
            // Any key, F10, then ESC at the first word prompt: an empty list saved.
            show.type("x");
            ASSERT_TRUE(show.waitfor("F10", 30000)) << "no command keys screen";
            show.type("\x1b[21~");
            ASSERT_TRUE(show.waitfor("Enter string", 30000)) << "no editor";
            show.type("\x1b");
        }
        EXPECT_TRUE(show.becomesidle(30000))
            << "the show kept the processor busy with nothing to show";
        show.type("\x1b");
        EXPECT_EQ(show.finish(30000), 0) << "ESC did not end the still show";
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    lists, stillshow,
    ::testing::Values(stilllist{"onlytheendbyte", "\x1a", ""},
                      stilllist{"everywordblackonblack",
                                record("HELLO", "0", "0") + record("WORLD", "0", "0") + "\x1a", ""},
                      stilllist{"emptiedbytheeditor", record("HELLO", "1", "14") + "\x1a",
                                "editor"}),
    [](const ::testing::TestParamInfo<stilllist>& info) { return std::string(info.param.name); });

}  // namespace
