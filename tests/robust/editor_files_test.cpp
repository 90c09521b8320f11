// The files people really have as "WORD.DAT", saved through the built program's word list
// editor: the new list lands in the user's file, which keeps its mode, owner, access control
// list, extended attributes, links and neighbours, and the folders hold nothing new afterwards,
// also when the keys run out or a signal comes in the middle of a word. Each case runs on the disk
// the tests use, and again on a file system without unnamed files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "tests/robust/heldeditor.h"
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
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// What getfacl prints of the file's access control list, entries only.
std::string acltext(const std::string& path) {
    std::string text;
    if (FILE* p = ::popen(("getfacl -cp " + quoted(path) + " 2>&1").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p) != nullptr) text += buffer;
        ::pclose(p);
    }
    return text;
}

// Every extended attribute, by name (the access control list's own among them).
std::map<std::string, std::string> attributes(const std::string& path) {
    std::map<std::string, std::string> found;
    char names[4096];
    const ssize_t length = ::llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < length; at += ssize_t(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t size = ::lgetxattr(path.c_str(), names + at, value, sizeof value);
        found[names + at] = size < 0 ? "(unreadable)" : std::string(value, std::size_t(size));
    }
    return found;
}

bool setfacl(const std::string& how, const std::string& path) {
    return std::system(("setfacl " + how + " " + quoted(path) + " 2>/dev/null").c_str()) == 0;
}

// Why the folder cannot hold a file with an access control list and a user attribute; empty
// when it can. Tried on a file of its own, removed again.
std::string nolistsorattributes(const std::string& folder) {
    if (std::system("command -v setfacl >/dev/null && command -v getfacl >/dev/null") != 0)
        return "setfacl and getfacl are not installed (Debian's acl)";
    const std::string probe = folder + "/probe";
    writefile(probe, "");
    std::string reason;
    if (!setfacl("-m u:nobody:rw", probe))
        reason = "the file system keeps no access control lists";
    else if (::setxattr(probe.c_str(), "user.note", "x", 1, 0) != 0)
        reason = std::string("the file system keeps no user attributes: ") + std::strerror(errno);
    fs::remove(probe);
    return reason;
}

struct filestate {
    std::string bytes;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    ino_t inode = 0;
    std::string acl;
    std::map<std::string, std::string> attributes;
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
    f.acl = acltext(path);
    f.attributes = attributes(path);
    return f;
}

// The show runs in <top>/show; <top>/away is another folder. make sets the case up and names
// the file the new list must land in; check looks at anything else the case keeps. unsupported,
// where set, says why the show's file system cannot hold the case, or nothing when it can.
struct filecase {
    const char* name;
    std::function<std::string(const std::string& show, const std::string& away)> make;
    std::function<void(const std::string& show, const std::string& away)> check;
    std::function<std::string(const std::string& show)> unsupported = nullptr;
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
    {"a file with an access control list and a user attribute",
     [](const std::string& show, const std::string&) {
         const std::string file = show + "/WORD.DAT";
         writefile(file, oldlist());
         ::chmod(file.c_str(), 0640);
         // The group bits shown by stat become the list's mask: rw here, while the group
         // itself may only read.
         if (!setfacl("-m u:nobody:rw", file)) return std::string();
         if (::setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0) return std::string();
         return file;
     },
     [](const std::string& show, const std::string&) {
         EXPECT_NE(acltext(show + "/WORD.DAT").find("group::r--"), std::string::npos)
             << acltext(show + "/WORD.DAT");
     },
     nolistsorattributes},
    {"a private file in a folder whose default list lets another user in",
     [](const std::string& show, const std::string&) {
         const std::string file = show + "/WORD.DAT";
         writefile(file, oldlist());
         ::chmod(file.c_str(), 0600);
         if (!setfacl("-d -m u:nobody:rw", show)) return std::string();
         return file;
     },
     [](const std::string& show, const std::string&) {
         EXPECT_EQ(acltext(show + "/WORD.DAT").find("nobody"), std::string::npos)
             << acltext(show + "/WORD.DAT");
     },
     nolistsorattributes},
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
    for (const char* c = description; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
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
    if (!w.ready())
        GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    if (c.unsupported) {
        const std::string reason = c.unsupported(w.show());
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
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
    EXPECT_EQ(after.acl, before.acl);
    EXPECT_EQ(after.attributes, before.attributes);
    EXPECT_EQ(entries(w.show()), showbefore);
    EXPECT_EQ(entries(w.away()), awaybefore);
    if (c.check) c.check(w.show(), w.away());
}

INSTANTIATE_TEST_SUITE_P(cases, editorfiles,
                         ::testing::Combine(::testing::ValuesIn(filecases), ::testing::Bool()),
                         [](const auto& info) {
                             return testname(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_without_unnamed_files" : "");
                         });

}  // namespace

namespace {

// A file system that keeps neither access control lists nor attributes (a bindfs view that
// refuses them): the list is renamed over as anywhere else, with its mode, rather than
// rewritten in place for want of a list to give the new file.
TEST(editornolists, thelistisrenamedoverwithitsmode) {
    plainfsdir plain("--xattr-none");
    if (!plain.ready())
        GTEST_SKIP() << "cannot mount a file system without lists or attributes here (bindfs)";
    const std::string file = plain / "WORD.DAT";
    writefile(file, oldlist());
    ::chmod(file.c_str(), 0640);
    const filestate before = statefile(file);
    runresult r = run("wordshow", plain.path(), {"WORDSHOW_DISPLAY=headless", typenewlist});
    EXPECT_EQ(r.status, 0) << r.err;
    const filestate after = statefile(file);
    EXPECT_EQ(after.bytes, newlist());
    EXPECT_EQ(after.mode, before.mode) << std::oct << after.mode << " after " << before.mode;
    EXPECT_NE(after.inode, before.inode) << "rewritten in place, not renamed over";
    EXPECT_EQ(entries(plain.path()), std::set<std::string>{"WORD.DAT"});
}

}  // namespace

namespace {

// The keys of WORDSHOW_KEYS run out in the middle of a word: the program ends there, the old
// list stays, and the new list's file goes with it.
class editorwayout : public ::testing::TestWithParam<bool> {};

TEST_P(editorwayout, keysusedupinthemiddleofawordleavenothing) {
    wherever w(GetParam());
    if (!w.ready())
        GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    writefile(w.show() + "/WORD.DAT", oldlist());
    runresult r =
        run("wordshow", w.show(),
            {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=x F10 A b Enter 1 Enter 2 Enter C"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("used up"), std::string::npos) << r.err;
    EXPECT_EQ(readfile(w.show() + "/WORD.DAT"), oldlist());
    EXPECT_EQ(entries(w.show()), std::set<std::string>{"WORD.DAT"});
}

INSTANTIATE_TEST_SUITE_P(disks, editorwayout, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "without_unnamed_files" : "on_the_test_disk");
});

}  // namespace

namespace {

struct signalcase {
    const char* name;
    int sig;
    int status;  // as the shell gives it
};

const signalcase signalcases[] = {
    {"SIGINT", SIGINT, 130},
    {"SIGTERM", SIGTERM, 128 + SIGTERM},
    {"SIGHUP", SIGHUP, 128 + SIGHUP},
};

void PrintTo(const signalcase& c, std::ostream* out) { *out << c.name; }

// A signal in the middle of a word on the headless display: the program ends as it does on
// every display, with the usual status, the old list kept and the new list's file gone.
class editorsignal : public ::testing::TestWithParam<std::tuple<signalcase, bool>> {};

TEST_P(editorsignal, inthemiddleofawordleavesonlytheoldlist) {
    const auto& [c, plainfs] = GetParam();
    if (readfile("/proc/self/syscall").empty())
        GTEST_SKIP() << "/proc/<pid>/syscall cannot be read here";
    wherever w(plainfs);
    if (!w.ready())
        GTEST_SKIP() << "cannot mount a file system without unnamed files here (bindfs)";
    writefile(w.show() + "/WORD.DAT", oldlist());
    heldeditor h = startheld(w.show());
    ASSERT_GT(h.pid, 0);
    const bool held = eventually([&] { return writingstderr(h.pid); });
    if (held && plainfs) {
        // Without unnamed files the new list has a name: the one a signal could leave.
        EXPECT_EQ(entries(w.show()).size(), 2u) << ::testing::PrintToString(entries(w.show()));
    }
    ::kill(h.pid, held ? c.sig : SIGKILL);
    int status = 0;
    ::waitpid(h.pid, &status, 0);
    ::close(h.errfd);
    ASSERT_TRUE(held) << "the program never reached the end of its keys";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), c.status);
    EXPECT_EQ(readfile(w.show() + "/WORD.DAT"), oldlist());
    EXPECT_EQ(entries(w.show()), std::set<std::string>{"WORD.DAT"});
}

INSTANTIATE_TEST_SUITE_P(signals, editorsignal,
                         ::testing::Combine(::testing::ValuesIn(signalcases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_without_unnamed_files"
                                                             : "_on_the_test_disk");
                         });

}  // namespace
