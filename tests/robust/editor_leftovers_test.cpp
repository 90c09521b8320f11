// What a program killed outright in its word list editor leaves beside "WORD.DAT" on a file
// system without unnamed files: the hidden new file it was writing, which the next save
// removes once its maker is gone, and only then. A program still writing keeps its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tests/robust/heldeditor.h"
#include "tests/robust/runprogram.h"

namespace {

using namespace robust;
namespace fs = std::filesystem;

std::string oldlist() { return record("Bold", 4, 14) + record("Sky", 1, 11) + "\x1a"; }
std::string newlist() { return record("New", 1, 14) + "\x1a"; }
const char* const typenewlist = "WORDSHOW_KEYS=x F10 N e w Enter 1 Enter 1 4 Esc Wait Esc";

std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

std::set<std::string> without(std::set<std::string> names, const std::string& name) {
    names.erase(name);
    return names;
}

runresult savenewlist(const std::string& dir) {
    return run("wordshow", dir, {"WORDSHOW_DISPLAY=headless", typenewlist});
}

// Killed at moments spread over a run that types and saves a list, again and again in one
// folder: each run that gets as far as the editor first removes what the kills before it
// left, so there is never more than one such file, and a whole save leaves none.
TEST(editorleftovers, killsduringsavesleaveatmostonefileandthenextsaveremovesit) {
    plainfsdir dir;
    if (!dir.ready())
        GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    writefile(dir / "WORD.DAT", oldlist());
    std::string keys = "WORDSHOW_KEYS=x F10";
    for (int i = 0; i < 20; ++i)
        keys += " W " + std::string(1, char('a' + i)) + " Enter 1 Enter 1 4";
    keys += " Esc Wait Esc";
    const std::vector<std::string> env = {"WORDSHOW_DISPLAY=headless", keys};

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(run("wordshow", dir.path(), env).status, 0);
    const long duration_us = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
    int leaving = 0;  // kills that left a file
    for (int k = 1; k <= 60 && (k <= 30 || leaving < 2); ++k) {
        runoptions killed("wordshow", dir.path(), env);
        killed.killafter_us = duration_us * (k % 30 + 1) / 31;
        const runresult r = run(killed);
        const std::set<std::string> left = without(entries(dir.path()), "WORD.DAT");
        EXPECT_LE(left.size(), 1u) << "after " << k << " kills: " << ::testing::PrintToString(left);
        leaving += r.status == 128 + SIGKILL && !left.empty();
    }
    ASSERT_GE(leaving, 2) << "too few kills fell while the list was being written";
    EXPECT_EQ(savenewlist(dir.path()).status, 0);
    EXPECT_EQ(readfile(dir / "WORD.DAT"), newlist());
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"WORD.DAT"});
}

// A process's start time in clock ticks since boot, as /proc/<pid>/stat's 22nd field has it.
std::string starttime(pid_t pid) {
    const std::string stat = readfile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t at = stat.rfind(')');
    for (int field = 2; field < 22 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
    return at == std::string::npos ? "" : stat.substr(at + 1, stat.find(' ', at + 1) - at - 1);
}

// A folder of a file system without unnamed files, holding the old list, and a program held
// in its editor there, in the middle of a word: held tells whether it got that far.
class editorheld : public ::testing::Test {
protected:
    void SetUp() override {
        if (readfile("/proc/self/syscall").empty())
            GTEST_SKIP() << "/proc/<pid>/syscall cannot be read here";
        if (!dir.ready())
            GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
        writefile(dir / "WORD.DAT", oldlist());
        h = startheld(dir.path());
        ASSERT_GT(h.pid, 0);
        held = eventually([&] { return writingstderr(h.pid); });
    }

    plainfsdir dir;
    heldeditor h;
    bool held = false;
};

// One left file, from a program killed in its editor, under the names of other makers: one of
// another boot, or whose pid has been taken by another process since, is gone and removed; one
// made on another machine sharing the folder, or by a process that still runs, is not, and
// neither is a file of the user's that merely looks alike.
TEST_F(editorheld, thenamesaysfromwhetheritsmakerisgone) {
    const std::string killedpid = std::to_string(h.pid);
    ::kill(h.pid, SIGKILL);
    ::waitpid(h.pid, nullptr, 0);
    ::close(h.errfd);
    ASSERT_TRUE(held) << "the program never reached the end of its keys";
    const std::set<std::string> left = without(entries(dir.path()), "WORD.DAT");
    ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);

    // .WORD.DAT.new-<pid>-<start>-<boot>-<machine>-XXXXXX
    const std::string name = *left.begin();
    const std::string prefix = ".WORD.DAT.new-" + killedpid + "-";
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    const std::string rest = name.substr(prefix.size());  // <start>-<boot>-<machine>-XXXXXX
    const std::size_t boot = rest.find('-') + 1, machine = boot + 9, tail = machine + 9;
    ASSERT_EQ(rest.size(), tail + 6) << name;
    const std::string me = std::to_string(::getpid());
    auto withboot = [&](const std::string& b) {
        return prefix + rest.substr(0, boot) + b + rest.substr(machine - 1);
    };
    auto withmachine = [&](const std::string& m) {
        return prefix + rest.substr(0, machine) + m + rest.substr(tail - 1);
    };
    const std::string otherboot =
        withboot(rest.substr(boot, 8) == "00000000" ? "11111111" : "00000000");
    const std::string othermachine =
        withmachine(rest.substr(machine, 8) == "00000000" ? "11111111" : "00000000");
    // This process's pid with its own start: a maker still running; with a start not its own:
    // a maker gone, whose pid this process has taken since.
    const std::string mystart = starttime(::getpid());
    ASSERT_FALSE(mystart.empty());
    const std::string running = ".WORD.DAT.new-" + me + "-" + mystart + rest.substr(boot - 1);
    const std::string pidtaken = ".WORD.DAT.new-" + me + "-" +
                                 std::to_string(std::stoull(mystart) + 1) + rest.substr(boot - 1);
    const std::set<std::string> kept = {"WORD.DAT", othermachine, running, ".WORD.DAT.notes",
                                        ".WORD.DAT.new-1-2-3-4-abcdef"};
    for (const std::string& n :
         {otherboot, othermachine, pidtaken, running, std::string(".WORD.DAT.notes"),
          std::string(".WORD.DAT.new-1-2-3-4-abcdef")})
        fs::copy_file(dir / name, dir / n);

    EXPECT_EQ(savenewlist(dir.path()).status, 0);
    EXPECT_EQ(readfile(dir / "WORD.DAT"), newlist());
    EXPECT_EQ(entries(dir.path()), kept);
}

// A program still in its editor beside a save: its new file is its maker's, who is there to
// finish it, and it stays until that program ends.
TEST_F(editorheld, anewfilestillbeingwrittenisleftbyanothersave) {
    const std::set<std::string> writing = entries(dir.path());
    const runresult r = savenewlist(dir.path());
    const std::set<std::string> aftersave = entries(dir.path());
    ::kill(h.pid, SIGTERM);
    ::waitpid(h.pid, nullptr, 0);
    ::close(h.errfd);
    ASSERT_TRUE(held) << "the program never reached the end of its keys";
    ASSERT_EQ(writing.size(), 2u) << ::testing::PrintToString(writing);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readfile(dir / "WORD.DAT"), newlist());
    EXPECT_EQ(aftersave, writing);
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"WORD.DAT"});
}

}  // namespace
