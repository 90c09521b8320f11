// The editor killed at every system call of a whole entry: "WORD.DAT" is always the old list
// or the complete new one, and what a killed run leaves behind never piles up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include "wordedit/tests/testkit.h"
#include "wordedit/tests/wordlists.h"
#include "wordedit/wordentry.h"
#include "wordfile/wordfile.h"

namespace {

using namespace testkit;

constexpr int noptrace = 77;

const char* const script = "R e d Enter 4 Enter 1 2 S k y Enter 1 Enter 9 Enter Esc";
const char* const newlist =
    "52 65 64 00 20*12 00 | 34 00 00 | 31 32 00 |"
    "53 6B 79 00 20*12 00 | 31 00 00 | 39 00 00 | 1A";

// Runs the editor in a traced child and kills it at its killat-th system call stop (the entry
// to or the return from a call); killat 0 lets it run to the end. Returns the wait status.
int runeditor(int killat)
{
    pid_t child = fork();
    if (child == -1)
        return -1;
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == -1)
            _exit(noptrace);
        startmachine();
        wordhandle = openwordfile();
        pushkeys(script);
        raise(SIGSTOP);
        wordentry();
        _exit(wordhandle == -1 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status))
        return status;
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int stops = 0;
    int deliver = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, deliver);
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return status;
        deliver = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);
            continue;
        }
        if (++stops == killat) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return status;
        }
    }
}

TEST(wordentrycrash, wordfileisalwaysoldlistornewlist)
{
    scratchdir dir;
    const bytes old = oldlist();
    const bytes fresh = hexbytes(newlist);
    // What a run killed half-way through its list leaves behind.
    const bytes leftover(fresh.begin(), fresh.begin() + 30);
    const std::vector<std::string> onlylist = {"WORD.DAT"};
    const std::vector<std::string> listandleftover = {"WORD.$$$", "WORD.DAT"};

    int killedwithold = 0;
    int killedwithnew = 0;
    for (int killat = 1;; ++killat) {
        ASSERT_LT(killat, 100000) << "the editor never got to the end";
        writebytes("WORD.DAT", old);
        writebytes("WORD.$$$", leftover);
        int status = runeditor(killat);
        if (WIFEXITED(status) && WEXITSTATUS(status) == noptrace)
            GTEST_SKIP() << "processes cannot be traced here";

        bytes now = readbytes("WORD.DAT");
        ASSERT_TRUE(now == old || now == fresh)
            << "killed at stop " << killat << ": " << hextext(now);
        std::vector<std::string> names = dir.names();
        ASSERT_TRUE(names == onlylist || names == listandleftover)
            << "killed at stop " << killat << ": " << ::testing::PrintToString(names);

        if (WIFEXITED(status)) {
            // Got through every stop unkilled: the whole new list, and nothing beside it.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(hextext(now), hextext(fresh));
            EXPECT_EQ(names, onlylist);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++(now == old ? killedwithold : killedwithnew);
    }
    // The kills fell on both sides of the moment the new list took the old one's place.
    EXPECT_GT(killedwithold, 0);
    EXPECT_GT(killedwithnew, 0);
}

}  // namespace
