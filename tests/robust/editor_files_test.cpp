// The files people really have as "WORD.DAT", saved through the built program's word list
// editor: the new list lands in the user's file, which keeps its mode, owner, links and
// neighbours, and the folders hold nothing new afterwards. Each case runs on the disk the tests
// use, and again on a file system without unnamed files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/robust/runprogram.h"

namespace {

using namespace robust;
namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

std::string oldlist() { return record("Bold", 4, 14) + record("Sky", 1, 11) + "\x1a"; }
std::string newlist() { return record("New", 1, 14) + "\x1a"; }
const char* const typenewlist = "WORDSHOW_KEYS=x F10 N e w Enter 1 Enter 1 4 Esc Wait Esc";
const std::string userfile = "a file of the user's\n";

std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

struct filestate {
    std::string bytes;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    ino_t inode = 0;
};

filestate statefile(const std::string& path) {
    filestate f;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return f;
    f.bytes = readfile(path);
    f.mode = st.st_mode & 07777;
    f.uid = st.st_uid;
    f.gid = st.st_gid;
    f.inode = st.st_ino;
    return f;
}

// The show runs in <top>/show; <top>/away is another folder. make sets the case up and names
// the file the new list must land in; check looks at anything else the case keeps.
struct filecase {
    const char* name;
    std::function<std::string(const std::string& show, const std::string& away)> make;
    std::function<void(const std::string& show, const std::string& away)> check;
};

const filecase filecases[] = {
    {"a plain file",
     [](const std::string& show, const std::string&) {
         writefile(show + "/WORD.DAT", oldlist());
         return show + "/WORD.DAT";
     },
     nullptr},
    {"a private file, mode 600",
     [](const std::string& show, const std::string&) {
         writefile(show + "/WORD.DAT", oldlist());
         ::chmod((show + "/WORD.DAT").c_str(), 0600);
         return show + "/WORD.DAT";
     },
     nullptr},
    {"a file of another user's, saved by the superuser",
     [](const std::string& show, const std::string&) {
         writefile(show + "/WORD.DAT", oldlist());
         ::chmod((show + "/WORD.DAT").c_str(), 0640);
         if (::chown((show + "/WORD.DAT").c_str(), nobody, nobody) != 0) return std::string();
         return show + "/WORD.DAT";
     },
     nullptr},
    {"a symbolic link to a file in another folder",
     [](const std::string& show, const std::string& away) {
         writefile(away + "/list.dat", oldlist());
         ::chmod((away + "/list.dat").c_str(), 0604);
         fs::create_symlink("../away/list.dat", show + "/WORD.DAT");
         return away + "/list.dat";
     },
     [](const std::string& show, const std::string&) {
         EXPECT_TRUE(fs::is_symlink(show + "/WORD.DAT"));
         EXPECT_EQ(fs::read_symlink(show + "/WORD.DAT"), "../away/list.dat");
     }},
    {"a link to a link, the second one absolute",
     [](const std::string& show, const std::string& away) {
         writefile(away + "/list.dat", oldlist());
         fs::create_symlink(away + "/list.dat", away + "/current");
         fs::create_symlink("../away/current", show + "/WORD.DAT");
         return away + "/list.dat";
     },
     [](const std::string& show, const std::string& away) {
         EXPECT_EQ(fs::read_symlink(show + "/WORD.DAT"), "../away/current");
         EXPECT_EQ(fs::read_symlink(away + "/current"), away + "/list.dat");
     }},
    {"a file with a second hard link in another folder",
     [](const std::string& show, const std::string& away) {
         writefile(show + "/WORD.DAT", oldlist());
         ::chmod((show + "/WORD.DAT").c_str(), 0620);
         fs::create_hard_link(show + "/WORD.DAT", away + "/second.dat");
         return show + "/WORD.DAT";
     },
     [](const std::string& show, const std::string& away) {
         EXPECT_EQ(statefile(away + "/second.dat").inode, statefile(show + "/WORD.DAT").inode);
         EXPECT_EQ(readfile(away + "/second.dat"), newlist());
         EXPECT_EQ(fs::hard_link_count(show + "/WORD.DAT"), 2u);
     }},
    {"files named like the old editor's temporary one",
     [](const std::string& show, const std::string&) {
         writefile(show + "/WORD.DAT", oldlist());
         writefile(show + "/WORD.$$$", userfile);
         writefile(show + "/word.$$$", userfile);
         return show + "/WORD.DAT";
     },
     [](const std::string& show, const std::string&) {
         EXPECT_EQ(readfile(show + "/WORD.$$$"), userfile);
         EXPECT_EQ(readfile(show + "/word.$$$"), userfile);
     }},
};

void PrintTo(const filecase& c, std::ostream* out) { *out << c.name; }

std::string testname(const char* description) {
    std::string name;
    for (const char* c = description; *c != 0; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The folders the cases use: on the test disk, or on a file system without unnamed files.
class wherever {
public:
    explicit wherever(bool plainfs) : top_(plainfs ? plain_.path() : disk_.path()) {
        if (plainfs && !plain_.ready()) return;
        fs::create_directory(top_ + "/show");
        fs::create_directory(top_ + "/away");
        ready_ = true;
    }
    bool ready() const { return ready_; }
    std::string show() const { return top_ + "/show"; }
    std::string away() const { return top_ + "/away"; }

private:
    scratchdir disk_;
    plainfsdir plain_;
    std::string top_;
    bool ready_ = false;
};

class editorfiles : public ::testing::TestWithParam<std::tuple<filecase, bool>> {};

TEST_P(editorfiles, thenewlistlandsintheusersfileandnothingelsechanges) {
    const auto& [c, plainfs] = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, for other users' files";
    wherever w(plainfs);
    if (!w.ready()) GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    const std::string target = c.make(w.show(), w.away());
    ASSERT_FALSE(target.empty()) << "cannot set the case up";
    const filestate before = statefile(target);
    const std::set<std::string> showbefore = entries(w.show());
    const std::set<std::string> awaybefore = entries(w.away());

    runresult r = run("wordshow", w.show(), {"WORDSHOW_DISPLAY=headless", typenewlist});
    EXPECT_EQ(r.status, 0) << r.err;

    const filestate after = statefile(target);
    EXPECT_EQ(after.bytes, newlist());
    EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode << " after " << before.mode;
    EXPECT_EQ(after.uid, before.uid);
    EXPECT_EQ(after.gid, before.gid);
    EXPECT_EQ(entries(w.show()), showbefore);
    EXPECT_EQ(entries(w.away()), awaybefore);
    if (c.check) c.check(w.show(), w.away());
}

INSTANTIATE_TEST_SUITE_P(cases, editorfiles, ::testing::Combine(::testing::ValuesIn(filecases), ::testing::Bool()),
                         [](const auto& info) {
                             return testname(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_without_unnamed_files" : "");
                         });

}  // namespace

namespace {

// The keys of WORDSHOW_KEYS run out in the middle of a word: the program ends there, the old
// list stays, and the new list's file goes with it.
class editorwayout : public ::testing::TestWithParam<bool> {};

TEST_P(editorwayout, keysusedupinthemiddleofawordleavenothing) {
    wherever w(GetParam());
    if (!w.ready()) GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    writefile(w.show() + "/WORD.DAT", oldlist());
    runresult r = run("wordshow", w.show(), {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=x F10 A b Enter 1 Enter 2 Enter C"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("used up"), std::string::npos) << r.err;
    EXPECT_EQ(readfile(w.show() + "/WORD.DAT"), oldlist());
    EXPECT_EQ(entries(w.show()), std::set<std::string>{"WORD.DAT"});
}

INSTANTIATE_TEST_SUITE_P(disks, editorwayout, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "without_unnamed_files" : "on_the_test_disk"); });

}  // namespace
