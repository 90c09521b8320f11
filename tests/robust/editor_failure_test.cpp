// The word list editor in the built program when things go wrong under it: killed at any
// moment, a disk that fills up, a word file that may not be replaced. "WORD.DAT" is always
// the old list or the whole new one.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>

#include "tests/robust/runprogram.h"

namespace {

using namespace robust;
namespace fs = std::filesystem;

std::string oldlist() { return record("Bold", 4, 14) + record("Sky", 1, 11) + "\x1a"; }

// A new list of count words typed in the editor (F10 from the command keys screen), then ESC
// at the next word prompt, the show's next poll answered, ESC.
struct newlist {
    std::string keys = "WORDSHOW_KEYS=x F10";
    std::string bytes;
};

newlist typedlist(int count) {
    newlist l;
    for (int i = 0; i < count; ++i) {
        const std::string word = "W" + std::to_string(i);
        for (char c : word) l.keys += std::string(" ") + c;
        l.keys += " Enter " + std::to_string(i % 10) + " Enter 1 4";  // two digits fill the field
        l.bytes += record(word, i % 10, 14);
    }
    l.keys += " Esc Wait Esc";
    l.bytes += "\x1a";
    return l;
}

std::vector<std::string> editorenv(const newlist& l) {
    return {"WORDSHOW_DISPLAY=headless", l.keys};
}

std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Killed at 40 moments of a 40-word entry, with "WORD.DAT" one file, or one with a second
// name (saved by a rewrite in place). What the show reads at its next start is the old list or
// the whole new one, and so is the second name.
class editorkilled : public ::testing::TestWithParam<bool> {};

TEST_P(editorkilled, wordfileisalwaystheoldlistorthewholenewone) {
    const bool secondlink = GetParam();
    const newlist l = typedlist(40);
    scratchdir dir;
    writefile(dir / "WORD.DAT", oldlist());
    if (secondlink) fs::create_hard_link(dir / "WORD.DAT", dir / "LINK.DAT");
    const std::set<std::string> names = secondlink ? std::set<std::string>{"LINK.DAT", "WORD.DAT"}
                                                   : std::set<std::string>{"WORD.DAT"};

    // One whole run first: it saves the list, and its length spaces the kills below.
    const auto start = std::chrono::steady_clock::now();
    runresult whole = run("wordshow", dir.path(), editorenv(l));
    const long duration_us = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(readfile(dir / "WORD.DAT"), l.bytes) << "the typed list was not saved";

    // The kills must fall on both sides of the save. The moments spread over the whole run come
    // first; while none of them has come between the save and the run's end (a loaded machine
    // stretches runs unevenly), more are tried between the latest kill that still found the old
    // list and the earliest moment by which a run had ended of itself.
    constexpr int kills = 40, morekills = 200;
    int oldkept = 0, newsavedbeforekill = 0;
    long beforesave_us = 0, ended_us = 2 * duration_us;
    for (int k = 0; k < kills || (newsavedbeforekill == 0 && k < kills + morekills); ++k) {
        writefile(dir / "WORD.DAT", oldlist());  // in place: the second name sees it too
        if (ended_us <= beforesave_us) ended_us = beforesave_us + duration_us / 10 + 1;
        const long at_us =
            k < kills ? duration_us * k / kills
                      : beforesave_us + (ended_us - beforesave_us) * ((k - kills) % 9 + 1) / 10;
        runoptions killed("wordshow", dir.path(), editorenv(l));
        killed.killafter_us = at_us;
        runresult r = run(killed);
        // What a killed run leaves is at most the one hidden file of a list being written.
        std::set<std::string> left = entries(dir.path());
        for (const std::string& name : names) left.erase(name);
        EXPECT_LE(left.size(), 1u);
        for (const std::string& name : left)
            EXPECT_EQ(name.rfind(".WORD.DAT.", 0), 0u) << "left behind: " << name;

        // The next start, which finishes a rewrite the kill cut short.
        runresult next =
            run("wordshow", dir.path(), {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=Esc"});
        EXPECT_EQ(next.status, 0) << next.err;
        const std::string now = readfile(dir / "WORD.DAT");
        EXPECT_TRUE(now == oldlist() || now == l.bytes)
            << "killed after " << at_us << " us (status " << r.status << "): WORD.DAT is "
            << now.size() << " bytes";
        if (secondlink) {
            EXPECT_EQ(readfile(dir / "LINK.DAT"), now) << "killed after " << at_us << " us";
        }
        const bool waskilled = r.status == 128 + SIGKILL;
        oldkept += now == oldlist();
        newsavedbeforekill += now == l.bytes && waskilled;
        if (waskilled && now == oldlist()) beforesave_us = std::max(beforesave_us, at_us);
        if (!waskilled) ended_us = std::min(ended_us, at_us);
        for (const std::string& name : entries(dir.path()))
            if (names.count(name) == 0) fs::remove(dir / name);  // a named file a kill left
    }
    EXPECT_GT(oldkept, 0) << "no kill came before the save";
    EXPECT_GT(newsavedbeforekill, 0) << "no kill came between the save and the end of the run";
}

INSTANTIATE_TEST_SUITE_P(wordfiles, editorkilled, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "withasecondhardlink" : "onename");
});

// The disk fills while the list is written: the save fails, its message waits for a key
// (Enter), the show goes on with the old list, ESC ends it. Nothing of the failed list stays.
void expectfailedsavekeepsoldlist(const std::string& dir, long filesizelimit) {
    const newlist l{"WORDSHOW_KEYS=x F10 A b Enter 1 Enter 2 Enter Enter Wait Esc", ""};
    runoptions o("wordshow", dir, editorenv(l));
    o.filesizelimit = filesizelimit;
    runresult r = run(o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readfile(dir + "/WORD.DAT"), oldlist());
    std::set<std::string> left = entries(dir);
    left.erase("filler");
    EXPECT_EQ(left, std::set<std::string>{"WORD.DAT"}) << "the failed list was left behind";
}

TEST(editordiskfull, atthefilesizelimit) {
    scratchdir dir;
    writefile(dir / "WORD.DAT", oldlist());
    expectfailedsavekeepsoldlist(dir.path(), 10);
}

// Where the file system has no unnamed files, the new list has a name of its own until it is
// complete: the failed save removes it.
TEST(editordiskfull, atthefilesizelimitwithoutunnamedfiles) {
    plainfsdir dir;
    if (!dir.ready())
        GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    writefile(dir / "WORD.DAT", oldlist());
    expectfailedsavekeepsoldlist(dir.path(), 10);
}

TEST(editordiskfull, onafulltmpfs) {
    scratchdir dir;
    const std::string disk = dir / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    struct unmount {
        std::string at;
        ~unmount() { ::umount(at.c_str()); }
    } guard{disk};
    writefile(disk + "/WORD.DAT", oldlist());
    FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {}
    std::fclose(filler);
    expectfailedsavekeepsoldlist(disk, -1);
}

// A word file that may not be replaced: the editor says so at once and waits for a key.
TEST(editorreadonly, wordfilewithoutwritepermissionisnotreplaced) {
    for (fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                           fs::perms::none}) {
        scratchdir dir;
        writefile(dir / "WORD.DAT", oldlist());
        fs::permissions(dir / "WORD.DAT", mode);
        newlist l;
        l.keys = "WORDSHOW_KEYS=x F10 Enter Wait Esc";
        runresult r = run("wordshow", dir.path(), editorenv(l));
        fs::permissions(dir / "WORD.DAT", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(r.status, 0) << "mode " << int(mode) << ": " << r.err;
        EXPECT_EQ(readfile(dir / "WORD.DAT"), oldlist()) << "mode " << int(mode);
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"WORD.DAT"}) << "mode " << int(mode);
    }
}

}  // namespace
