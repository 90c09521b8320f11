// The editor killed at every system call of a whole entry: "WORD.DAT" is always the old list
// or the complete new one, whichever way the save goes, what a killed run leaves behind never
// piles up, and no one may do more with it than with "WORD.DAT".
#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/dos/dosfile.h"
#include "platform/dos/replacefile.h"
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

// The ways a save goes, each killed at every step.
struct crashcase {
    const char* name;
    bool secondlink;    // "LINK.DAT" is a hard link of "WORD.DAT": rewritten in place
    bool unnamedtemps;  // false: the file system's way without unnamed files
    const char* rights =
        "u::rw,g::r,o::r";    // "WORD.DAT"'s access control list, as setfacl writes it
    bool othersfile = false;  // "WORD.DAT" and its folder are nobody's, saved by the superuser,
                              // and opened next by their owner
};

constexpr uid_t nobody = 65534;

const crashcase crashcases[] = {
    {"renamed over", false, true},
    {"rewritten in place for a second hard link", true, true},
    {"renamed over from a named file", false, false},
    {"rewritten in place from a named file", true, false},
    {"rewritten in place for a second hard link, a private file", true, true, "u::rw,g::-,o::-"},
    {"renamed over from a named file, with an access control list", false, false,
     "u::rw,u:nobody:rw,g::r,m::rw,o::-"},
    {"another user's private file with a second hard link, rewritten in place", true, true,
     "u::rw,g::-,o::-", true},
};

// Who may do what with a file, by its access control list: "group" and "other" as the list has
// them, a named user or group as "user:<id>" or "group:<id>"; the group's and the named entries'
// rights as the mask leaves them. The owner is left out: the one who saves owns what it makes.
std::map<std::string, int> rightsof(const char* path) {
    std::map<std::string, int> rights;
    acl_t acl = acl_get_file(path, ACL_TYPE_ACCESS);
    if (acl == nullptr) return rights;
    int mask = 7;
    acl_entry_t entry;
    for (int at = ACL_FIRST_ENTRY; acl_get_entry(acl, at, &entry) == 1; at = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        acl_permset_t set;
        acl_get_tag_type(entry, &tag);
        acl_get_permset(entry, &set);
        const int perms = (acl_get_perm(set, ACL_READ) ? 4 : 0) |
                          (acl_get_perm(set, ACL_WRITE) ? 2 : 0) |
                          (acl_get_perm(set, ACL_EXECUTE) ? 1 : 0);
        void* id = acl_get_qualifier(entry);
        switch (tag) {
        case ACL_MASK: mask = perms; break;
        case ACL_GROUP_OBJ: rights["group"] = perms; break;
        case ACL_OTHER: rights["other"] = perms; break;
        case ACL_USER: rights["user:" + std::to_string(*static_cast<uid_t*>(id))] = perms; break;
        case ACL_GROUP: rights["group:" + std::to_string(*static_cast<gid_t*>(id))] = perms; break;
        default: break;
        }
        if (id != nullptr) acl_free(id);
    }
    acl_free(acl);
    for (auto& [who, perms] : rights)
        if (who != "other") perms &= mask;
    return rights;
}

// What the file at path lets anyone do that "WORD.DAT" does not; empty when nothing. One not
// named in "WORD.DAT"'s list has the rights of others there.
std::string widened(const char* path, const std::map<std::string, int>& allowed) {
    std::string more;
    for (const auto& [who, perms] : rightsof(path)) {
        const auto found = allowed.find(who);
        const int there = found != allowed.end() ? found->second : allowed.at("other");
        if ((perms & ~there) != 0)
            more +=
                who + " " + std::to_string(perms) + " (" + std::to_string(there) + " on WORD.DAT) ";
    }
    return more;
}

// Gives the file the list text describes: by its mode where the file system keeps no lists
// and the list is only a mode. Empty, or why it could not.
std::string giverights(const char* path, const char* text) {
    acl_t acl = acl_from_text(text);
    if (acl == nullptr) return std::string("not a list: ") + text;
    std::string why;
    if (acl_set_file(path, ACL_TYPE_ACCESS, acl) != 0) {
        mode_t mode = 0;
        if ((errno == ENOTSUP || errno == EOPNOTSUPP) && acl_equiv_mode(acl, &mode) == 0)
            chmod(path, mode);
        else
            why = std::string("the test folder's file system cannot take the list ") + text + ": " +
                  std::strerror(errno);
    }
    acl_free(acl);
    return why;
}

void PrintTo(const crashcase& c, std::ostream* out) { *out << c.name; }

// Runs the editor in a traced child and kills it at its killat-th system call stop (the entry
// to or the return from a call); killat 0 lets it run to the end. Returns the wait status.
int runeditor(const crashcase& c, int killat) {
    pid_t child = fork();
    if (child == -1) return -1;
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == -1) _exit(noptrace);
        pc::unnamedtemps = c.unnamedtemps;
        umask(022);  // new files open to all readers unless the save narrows them
        startmachine();
        wordhandle = openwordfile();
        scriptfront front(script);
        raise(SIGSTOP);
        wordentry();
        _exit(wordhandle == -1 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) return status;
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int stops = 0;
    int deliver = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, deliver);
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) return status;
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

bool hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Whether what runs as nobody succeeds, in a child of its own.
bool asnobody(bool (*what)()) {
    pid_t child = fork();
    if (child == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        _exit(what() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool openlist() {
    std::int16_t handle = openwordfile();
    if (handle != -1) pc::dos_close(handle);
    return handle != -1;
}

// The test folder by its whole path, as the word file's own name is followed.
bool folderreached() { return access(std::filesystem::current_path().c_str(), W_OK | X_OK) == 0; }

// Opens "WORD.DAT" as the display does, as the file's owner where that is another user.
// Whether it opened.
bool openasowner(const crashcase& c) { return c.othersfile ? asnobody(openlist) : openlist(); }

class wordentrycrash : public ::testing::TestWithParam<crashcase> {};

// "WORD.DAT", as the display next opens it, is the old list or the whole new one wherever the
// kill fell; a second name of it says the same; the user's own "WORD.$$$" is never touched;
// and what a killed run leaves is at most one hidden file of its own.
TEST_P(wordentrycrash, wordfileisalwaysoldlistornewlist) {
    const crashcase& c = GetParam();
    if (c.othersfile && geteuid() != 0)
        GTEST_SKIP() << "needs the superuser, to save another user's file";
    scratchdir dir;
    if (c.othersfile) {
        ASSERT_EQ(chown(".", nobody, nobody), 0);
        if (!asnobody(folderreached))
            GTEST_SKIP() << "another user cannot reach the test folder "
                         << std::filesystem::current_path();
    }
    const bytes old = oldlist();
    const bytes fresh = hexbytes(newlist);
    const bytes users = hexbytes("55 73 65 72 1A");
    writebytes("WORD.DAT", old);
    writebytes("WORD.$$$", users);
    if (c.secondlink) std::filesystem::create_hard_link("WORD.DAT", "LINK.DAT");
    std::vector<std::string> expected = {"WORD.$$$", "WORD.DAT"};
    if (c.secondlink) expected.insert(expected.begin(), "LINK.DAT");

    int killedwithold = 0;
    int killedwithnew = 0;
    for (int killat = 1;; ++killat) {
        ASSERT_LT(killat, 100000) << "the editor never got to the end";
        writebytes("WORD.DAT", old);  // in place: a second link sees it too
        if (c.othersfile) {
            ASSERT_EQ(chown("WORD.DAT", nobody, nobody), 0);
        }
        if (const std::string why = giverights("WORD.DAT", c.rights); !why.empty())
            GTEST_SKIP() << why;
        const std::map<std::string, int> allowed = rightsof("WORD.DAT");
        int status = runeditor(c, killat);
        if (WIFEXITED(status) && WEXITSTATUS(status) == noptrace)
            GTEST_SKIP() << "processes cannot be traced here";

        // What was left, then what the display reads when it opens the list.
        std::vector<std::string> left = dir.names();
        std::vector<std::string> litter;
        for (const std::string& name : left)
            if (hidden(name)) litter.push_back(name);
        ASSERT_LE(litter.size(), 1u)
            << "killed at stop " << killat << ": " << ::testing::PrintToString(left);
        for (const std::string& name : litter)
            ASSERT_EQ(widened(name.c_str(), allowed), "")
                << "killed at stop " << killat << ": " << name;
        ASSERT_TRUE(openasowner(c)) << "killed at stop " << killat;
        for (const std::string& name : dir.names())
            ASSERT_FALSE(hidden(name) && name.find('.', 10) != std::string::npos)
                << "killed at stop " << killat << ": the open left the journal " << name;

        bytes now = readbytes("WORD.DAT");
        ASSERT_TRUE(now == old || now == fresh)
            << "killed at stop " << killat << ": " << hextext(now);
        if (c.secondlink) {
            ASSERT_EQ(hextext(readbytes("LINK.DAT")), hextext(now)) << "killed at stop " << killat;
        }
        ASSERT_EQ(hextext(readbytes("WORD.$$$")), hextext(users)) << "killed at stop " << killat;
        for (const std::string& name : dir.names())
            if (hidden(name))
                std::filesystem::remove(name);  // a named file a kill left: the next kill's own
        ASSERT_EQ(dir.names(), expected) << "killed at stop " << killat;

        if (WIFEXITED(status)) {
            // Got through every stop unkilled: the whole new list, and nothing beside it.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(hextext(now), hextext(fresh));
            EXPECT_TRUE(litter.empty()) << ::testing::PrintToString(litter);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++(now == old ? killedwithold : killedwithnew);
    }
    // The kills fell on both sides of the moment the new list took the old one's place.
    EXPECT_GT(killedwithold, 0);
    EXPECT_GT(killedwithnew, 0);
}

INSTANTIATE_TEST_SUITE_P(saves, wordentrycrash, ::testing::ValuesIn(crashcases),
                         [](const auto& info) { return testname(info.param.name); });

}  // namespace
