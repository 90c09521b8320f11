// The built show on a pty whose far end plays a sixel terminal over a slow link: its answers
// to the start-up queries come 400 ms late, or in pieces with gaps of 40 to 200 ms (split
// right after an ESC too). Either way the show draws sixel pictures once the answers are in,
// no answer is taken for the ESC key, and a lone ESC typed afterwards still ends the show.
// Answers that come long after start, split in two, are no keys either; and with ESCDELAY a
// key whose bytes come far apart is still that key.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/builtprograms.h"

namespace {

using clocktype = std::chrono::steady_clock;

// The answers of xterm -ti vt340 with window reports allowed.
const std::string sixelanswers = "\x1b[?1;0;256S\x1b[6;13;6t\x1b[?63;1;2;4;6;9;15;16;22;28c";
const std::string sixelpicture = "\x1bP0;1;0q";
const std::string attributesquery = "\x1b[c";

class slowterminal {
public:
    // extra: NAME=value settings for the show's environment.
    explicit slowterminal(const std::string& dir, const std::vector<std::string>& extra = {}) {
        winsize size{30, 100, 0, 0};
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "TMUX", "STY", "WORDSHOW_PIXELS",
                                  "WORDSHOW_DISPLAY"})
                unsetenv(v);
            setenv("TERM", "xterm-256color", 1);
            setenv("COLORTERM", "truecolor", 1);
            unsetenv("ESCDELAY");
            for (const std::string& e : extra) putenv(const_cast<char*>(e.c_str()));
            std::string program = std::string(builtprograms()) + "/wordshow";
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~slowterminal() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    bool started() const { return pid_ > 0; }

    // Bytes the terminal sends at a moment from now.
    void sendafter(long ms, const std::string& bytes) {
        scheduled_.push_back({clocktype::now() + std::chrono::milliseconds(ms), bytes});
    }

    // Reads what the program writes, sends what is due, until the condition holds or the cap
    // runs out. True when it held.
    bool until(const std::function<bool()>& condition, int cap_ms) {
        const auto cap = clocktype::now() + std::chrono::milliseconds(cap_ms);
        while (!condition()) {
            if (clocktype::now() > cap) return false;
            for (auto& s : scheduled_)
                if (!s.bytes.empty() && clocktype::now() >= s.at) {
                    (void)!write(master_, s.bytes.data(), s.bytes.size());
                    s.bytes.clear();
                }
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 5) > 0) {
                char buf[65536];
                ssize_t n = read(master_, buf, sizeof buf);
                if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
            }
            if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        }
        return true;
    }

    // Started, and asked what the terminal can do. False when it never asked.
    bool asked() {
        return until([&] { return output_.find(attributesquery) != std::string::npos || ended_; },
                     10000) &&
               !ended_;
    }
    bool shows(const std::string& text, std::size_t from, int cap_ms) {
        return until([&] { return output_.find(text, from) != std::string::npos || ended_; },
                     cap_ms) &&
               output_.find(text, from) != std::string::npos;
    }

    const std::string& output() const { return output_; }
    bool ended() const { return ended_; }
    int status() const { return status_; }

private:
    struct sending {
        clocktype::time_point at;
        std::string bytes;
    };
    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string output_;
    std::vector<sending> scheduled_;
};

std::string showfolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("wordshow-slowlink-") + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(builtprograms()) + "/../share/WORD.DAT",
                               dir / "WORD.DAT", std::filesystem::copy_options::overwrite_existing);
    return dir.string();
}

struct linkcase {
    const char* what;
    // Pieces of the answers and the gap before each, from the moment the queries are seen.
    std::vector<std::pair<long, std::string>> pieces;
};

const linkcase linkcases[] = {
    {"answers 400 ms late", {{400, sixelanswers}}},
    {"answers in pieces, cut after ESCs and inside numbers",
     {{0, "\x1b"},
      {40, "[?1;0;256S\x1b[6;1"},
      {200, "3;6t\x1b"},
      {120, "[?63;1;2;4"},
      {80, ";6;9;15;16;22;28c"}}},
    {"answers cut after their introducers, 200 ms apart",
     {{0, "\x1b[?"}, {200, "1;0;256S\x1b[6;13;6t\x1b["}, {200, "?63;1;2;4;6;9;15;16;22;28c"}}},
};

TEST(terminalslowlink, sixelpicturesandnoescapeforanswers) {
    for (const linkcase& c : linkcases) {
        SCOPED_TRACE(c.what);
        std::string dir = showfolder("case");
        slowterminal t(dir);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.until(
            [&] { return t.output().find(attributesquery) != std::string::npos || t.ended(); },
            10000))
            << "the program never asked";
        ASSERT_FALSE(t.ended()) << "the program ended before its answers came";
        long at = 0;
        for (const auto& [gap, bytes] : c.pieces) t.sendafter(at += gap, bytes);
        std::size_t asked = t.output().size();
        bool pictures = t.until(
            [&] { return t.output().find(sixelpicture, asked) != std::string::npos || t.ended(); },
            20000);
        EXPECT_FALSE(t.ended()) << "the show ended on its own: an answer was taken for the ESC key";
        EXPECT_TRUE(pictures && t.output().find(sixelpicture, asked) != std::string::npos)
            << "no sixel picture after the answers";
        if (t.ended()) continue;
        // A lone ESC still ends the show.
        t.sendafter(0, "\x1b");
        EXPECT_TRUE(t.until([&] { return t.ended(); }, 15000)) << "ESC did not end the show";
        EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0)
            << "status " << t.status();
        std::filesystem::remove_all(dir);
    }
}

// Long after start, when nothing is awaited any more, a terminal that told no cell size at
// first sends it, and two strings besides, each split in two 300 ms apart: far over the
// escape delay. None of it is a key (an ESC would end the show, anything else would bring the
// command keys screen); the cell size turns the cells into sixel pictures.
TEST(terminalslowlink, lateanswerssplitintwoarenokeys) {
    const std::string dir = showfolder("late");
    slowterminal t(dir);
    ASSERT_TRUE(t.asked()) << "the program never asked";
    t.sendafter(0, "\x1b[?1;0;256S\x1b[?63;1;2;4;6;9;15;16;22;28c");
    const std::size_t asked = t.output().size();
    // Cells drawn: the show is on, and its answers are in.
    ASSERT_TRUE(t.until([&] { return t.output().size() > asked + 20000 || t.ended(); }, 20000));
    ASSERT_EQ(t.output().find(sixelpicture, asked), std::string::npos)
        << "pictures without a cell size";
    const std::size_t late = t.output().size();
    const std::pair<std::string, std::string> splits[] = {
        {"\x1b[4", ";600;800t"},
        {"\x1b_G" + std::string(100, '\0'), "\x1b\\"},
        {"\x1b[6;1", "3;6t"},
    };
    long at = 1000;
    for (const auto& [first, rest] : splits) {
        t.sendafter(at, first);
        t.sendafter(at += 300, rest);
        at += 300;
    }
    EXPECT_TRUE(t.shows(sixelpicture, late, 20000)) << "no sixel picture after the cell size";
    ASSERT_FALSE(t.ended()) << "the show ended: a late answer was taken for ESC";
    // A key typed now brings the command keys screen, once: none came before it.
    const std::size_t typed = t.output().size();
    t.sendafter(0, "a");
    EXPECT_TRUE(t.shows("COMMAND KEYS", typed, 20000)) << "no command keys screen for a key";
    EXPECT_EQ(t.output().find("COMMAND KEYS", late), t.output().find("COMMAND KEYS", typed))
        << "the command keys screen came before the key: a late answer was taken for keys";
    t.sendafter(0, "\x1b");
    EXPECT_TRUE(t.until([&] { return t.ended(); }, 15000)) << "ESC did not end the show";
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << "status " << t.status();
    std::filesystem::remove_all(dir);
}

// ESCDELAY=1000: F10 on the command keys screen, its ESC and the rest 300 ms apart, opens the
// word list editor; the ESC is not taken for the key that quits.
TEST(terminalslowlink, escdelaywaitsforakeysplitbytheslowlink) {
    const std::string dir = showfolder("escdelay");
    slowterminal t(dir, {"ESCDELAY=1000"});
    ASSERT_TRUE(t.asked()) << "the program never asked";
    t.sendafter(0, sixelanswers);
    ASSERT_TRUE(t.shows(sixelpicture, 0, 20000)) << "no picture";
    std::size_t typed = t.output().size();
    t.sendafter(0, "a");
    ASSERT_TRUE(t.shows("COMMAND KEYS", typed, 20000)) << "no command keys screen for a key";
    typed = t.output().size();
    t.sendafter(0, "\x1b");
    t.sendafter(300, "[21~");
    EXPECT_TRUE(t.shows("Enter string up to 16 characters:", typed, 20000))
        << (t.ended() ? "the show ended: the ESC of F10 was taken for the key"
                      : "no word list editor after F10");
    t.sendafter(0, "\x03");
    EXPECT_TRUE(t.until([&] { return t.ended(); }, 15000)) << "Ctrl-C did not end the show";
    std::filesystem::remove_all(dir);
}

}  // namespace
