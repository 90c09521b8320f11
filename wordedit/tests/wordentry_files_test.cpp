// The editor's save where the end-to-end tables cannot reach: a link whose file is gone, an
// owner the editor cannot give, and the journal of an interrupted rewrite, which only the
// editor itself ever removes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/dosfile.h"
#include "platform/dos/replacefile.h"
#include "wordedit/tests/testkit.h"
#include "wordedit/tests/wordlists.h"
#include "wordedit/wordentry.h"
#include "wordfile/wordfile.h"

namespace {

using namespace testkit;
namespace fs = std::filesystem;

const char* const typed = "H i Enter 1 Enter 2 Enter Esc";
const char* const typedlist = "48 69 00 20*13 00 | 31 00 00 | 32 00 00 | 1A";

struct statinfo {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    ino_t inode = 0;
};

statinfo statof(const char* path) {
    struct stat st {};
    EXPECT_EQ(stat(path, &st), 0) << path;
    return {st.st_mode & 07777, st.st_uid, st.st_gid, st.st_ino};
}

class wordentryfiles : public oldlistfixture, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        oldlistfixture::TearDown();
        pc::unnamedtemps = true;
    }
};

// The file a link names was removed while the show ran: the list is saved as a new file
// there, with the mode any new file gets, and the link keeps pointing at it.
TEST_P(wordentryfiles, linkwhosefileisgonegetsitmade) {
    pc::unnamedtemps = GetParam();
    closewordfile();
    fs::create_directory("lists");
    fs::remove("WORD.DAT");
    fs::create_symlink("lists/mine.dat", "WORD.DAT");
    const mode_t mask = umask(027);
    {
        scriptfront front(typed);
        wordentry();
        EXPECT_TRUE(front.usedup());
    }
    umask(mask);

    EXPECT_EQ(hextext(readbytes("lists/mine.dat")), hextext(hexbytes(typedlist)));
    EXPECT_EQ(statof("lists/mine.dat").mode, 0640u);
    EXPECT_EQ(fs::read_symlink("WORD.DAT"), "lists/mine.dat");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"WORD.DAT", "lists"}));
    EXPECT_EQ(fs::directory_iterator("lists")->path().filename(), "mine.dat");
    ASSERT_NE(wordhandle, -1);
    EXPECT_EQ(nextword(), "Hi 1 2");
}

// A user who may write the list but not give a file its owner: a rename would hand the list
// to that user, so it is rewritten in place and stays the owner's.
TEST_P(wordentryfiles, ownerthateditorcannotgivekeepsthefile) {
    if (geteuid() != 0) GTEST_SKIP() << "needs the superuser, to run the editor as another user";
    constexpr uid_t nobody = 65534;
    closewordfile();
    ASSERT_EQ(chown("WORD.DAT", 0, nobody), 0);
    ASSERT_EQ(chmod("WORD.DAT", 0664), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const statinfo before = statof("WORD.DAT");

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        pc::unnamedtemps = GetParam();
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        wordhandle = openwordfile();
        scriptfront front(typed);
        wordentry();
        _exit(front.usedup() && wordhandle != -1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(hexbytes(typedlist)));
    const statinfo after = statof("WORD.DAT");
    EXPECT_EQ(after.uid, 0u);
    EXPECT_EQ(after.gid, nobody);
    EXPECT_EQ(after.mode, 0664u);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"WORD.DAT"});
}

INSTANTIATE_TEST_SUITE_P(temps, wordentryfiles, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "unnamed" : "named");
});

// A journal beside "WORD.DAT" is finished at the next open only when its name, the list's
// inode, its length and its contents all agree; anything else is somebody's file, left alone.
struct journalcase {
    const char* name;
    bool rightinode;
    bool rightlength;
    bool rightcontents;
    bool applied;
};

const journalcase journalcases[] = {
    {"a whole journal is applied and removed", true, true, true, true},
    {"another file's inode", false, true, true, false},
    {"a length that differs", true, false, true, false},
    {"contents that differ", true, true, false, false},
};

void PrintTo(const journalcase& c, std::ostream* out) { *out << c.name; }

std::uint32_t fnv(const bytes& data) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t b : data) hash = (hash ^ b) * 16777619u;
    return hash;
}

class journal : public ::testing::TestWithParam<journalcase> {};

TEST_P(journal, finishedonlywhenitismadehere) {
    const journalcase& c = GetParam();
    scratchdir dir;
    writebytes("WORD.DAT", oldlist());
    const bytes fresh = hexbytes(typedlist);
    bytes contents = fresh;
    if (!c.rightcontents) contents[0] ^= 1;
    writebytes("J", contents);
    char name[128];
    std::snprintf(
        name, sizeof name, ".WORD.DAT.%llu.%zu.%08x",
        static_cast<unsigned long long>(statof("WORD.DAT").inode + (c.rightinode ? 0 : 1)),
        fresh.size() + (c.rightlength ? 0 : 1), fnv(fresh));
    fs::rename("J", name);

    std::int16_t handle = openwordfile();
    ASSERT_NE(handle, -1);
    pc::dos_close(handle);

    EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(c.applied ? fresh : oldlist()));
    const std::vector<std::string> left =
        c.applied ? std::vector<std::string>{"WORD.DAT"}
                  : std::vector<std::string>{std::string(name), "WORD.DAT"};
    EXPECT_EQ(dir.names(), left);
}

INSTANTIATE_TEST_SUITE_P(journals, journal, ::testing::ValuesIn(journalcases),
                         [](const auto& info) { return testname(info.param.name); });

}  // namespace
