// A list that cannot be saved: the old list stays byte for byte, the user is told why, and the
// display goes on with the old list from its first record.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/dos/dosfile.h"
#include "wordedit/tests/testkit.h"
#include "wordedit/tests/wordlists.h"
#include "wordedit/wordentry.h"
#include "wordfile/wordfile.h"

namespace {

using namespace testkit;

const std::string cannotsave = "r11 c02 0C |The word list cannot be saved: ";

// The one line of the message, as the screen shows it: 76 cells wide.
std::string cannotsaveline(const char* why) {
    std::string text = std::string("The word list cannot be saved: ") + why + ". Press a key.";
    text.resize(76, ' ');
    return "r11 c02 0C |" + text + "|\n";
}

class wordentryfailure : public oldlistfixture {
protected:
    void expectoldlistshowing() {
        EXPECT_EQ(hextext(readbytes(dir.path() / "WORD.DAT")), hextext(oldlist()));
        ASSERT_NE(wordhandle, -1);
        EXPECT_EQ(pc::dos_seek(wordhandle, 0, pc::seek_cur), 0);
        EXPECT_EQ(nextword(), "Old 1 2");
    }
};

TEST_F(wordentryfailure, readonlywordfileistoldbeforeanyentry) {
    chmod("WORD.DAT", 0444);
    scriptfront front("Space");
    wordentry();

    ASSERT_EQ(front.screens.size(), 1u);
    EXPECT_EQ(front.screens[0], cannotsaveline("Access denied"));
    EXPECT_TRUE(front.usedup());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"WORD.DAT"});
    expectoldlistshowing();
}

// A link into a folder that is not there: the list could never be saved, so the user is
// told before typing it. The link stays as it was.
TEST_F(wordentryfailure, linkintoamissingfolderistoldbeforeanyentry) {
    closewordfile();
    std::filesystem::rename("WORD.DAT", "OLD.DAT");
    std::filesystem::create_symlink("gone/WORD.DAT", "WORD.DAT");
    scriptfront front("Space");
    wordentry();

    ASSERT_EQ(front.screens.size(), 1u);
    EXPECT_EQ(front.screens[0], cannotsaveline("Path not found"));
    EXPECT_TRUE(front.usedup());
    EXPECT_EQ(std::filesystem::read_symlink("WORD.DAT"), "gone/WORD.DAT");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"OLD.DAT", "WORD.DAT"}));
    EXPECT_EQ(wordhandle, -1);
}

// Made read-only while the list was typed: the final move is refused too.
TEST_F(wordentryfailure, wordfilemadereadonlyduringentry) {
    //                waits: 0 1 2     3 4     5 6     7   8
    scriptfront front("H i Enter 1 Enter 2 Enter Esc Space");
    front.atwait = [](int wait) {
        if (wait == 7) chmod("WORD.DAT", 0444);
    };
    wordentry();

    ASSERT_EQ(front.screens.size(), 9u);
    EXPECT_EQ(front.screens[8], cannotsaveline("Access denied"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"WORD.DAT"});
    expectoldlistshowing();
}

// Runs the editor in a child of its own, after setup, and returns what the child saw after
// the editor returned: the screen at the last key wait, whether every key was typed, and the
// word the display reads next.
std::string editorinchild(const std::function<void()>& setup, const char* keys) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    pid_t child = fork();
    if (child == -1) return "no child";
    if (child == 0) {
        close(report[0]);
        setup();
        scriptfront front(keys);
        wordentry();
        std::string seen =
            front.screens.empty() ? std::string("no key wait\n") : front.screens.back();
        seen += front.usedup() ? "keys used up\n" : "keys left\n";
        seen += wordhandle == -1 ? std::string("no word file") : nextword();
        (void)!write(report[1], seen.data(), seen.size());
        _exit(0);
    }
    close(report[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        seen += "\nchild ended with status " + std::to_string(status);
    return seen;
}

// The superuser is refused neither by a directory's nor by a file's permission bits, so the
// editor runs as an ordinary user for these.
struct permissioncase {
    const char* name;
    mode_t directorymode;
    mode_t filemode;  // "WORD.DAT", owned by the test's user
};

const permissioncase permissioncases[] = {
    {"directory takes no new file", 0555, 0666},
    {"WORD.DAT not writable for this user", 0777, 0644},
};

// Cases show as their descriptions in failure messages and test lists.
void PrintTo(const permissioncase& c, std::ostream* out) { *out << c.name; }

class wordentrypermissions : public wordentryfailure,
                             public ::testing::WithParamInterface<permissioncase> {};

TEST_P(wordentrypermissions, leavestheoldlistshowing) {
    const permissioncase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "needs the superuser, to run the editor as another user";
    chmod("WORD.DAT", c.filemode);
    chmod(dir.path().c_str(), c.directorymode);
    std::string seen = editorinchild(
        [] {
            constexpr uid_t nobody = 65534;
            if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(1);
        },
        "Space");
    chmod(dir.path().c_str(), 0755);

    EXPECT_EQ(seen, cannotsaveline("Access denied") + "keys used up\nOld 1 2");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"WORD.DAT"});
    EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(oldlist()));
}

INSTANTIATE_TEST_SUITE_P(users, wordentrypermissions, ::testing::ValuesIn(permissioncases),
                         [](const auto& info) { return testname(info.param.name); });

// A write cut short by the host's file size limit.
struct fullcase {
    const char* name;
    rlim_t sizelimit;
    const char* keys;
};

const fullcase fullcases[] = {
    {"inside the second record", 30, "A Enter 1 Enter 2 Enter B Enter 3 Enter 4 Enter Space"},
    {"at the end-of-file byte", 46, "A Enter 1 Enter 2 Enter B Enter 3 Enter 4 Enter Esc Space"},
};

// Cases show as their descriptions in failure messages and test lists.
void PrintTo(const fullcase& c, std::ostream* out) { *out << c.name; }

class wordentryfulldisk : public wordentryfailure,
                          public ::testing::WithParamInterface<fullcase> {};

TEST_P(wordentryfulldisk, leavestheoldlistshowing) {
    const fullcase& c = GetParam();
    std::string seen = editorinchild(
        [&c] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {c.sizelimit, c.sizelimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        },
        c.keys);

    EXPECT_EQ(seen, cannotsaveline("Disk full") + "keys used up\nOld 1 2");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"WORD.DAT"});
    EXPECT_EQ(hextext(readbytes("WORD.DAT")), hextext(oldlist()));
}

INSTANTIATE_TEST_SUITE_P(writes, wordentryfulldisk, ::testing::ValuesIn(fullcases),
                         [](const auto& info) { return testname(info.param.name); });

}  // namespace
