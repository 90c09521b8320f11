// The narrowing of a file that is to take a user's file's place: never open to more than the
// old file, its group's bits only where they are the group's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos/fileextras.h"

namespace {

// The list text given to a file (acl_from_text's form); false where the file system keeps none.
bool givelist(const std::string& path, const char* text) {
    acl_t acl = ::acl_from_text(text);
    if (acl == nullptr) return false;
    const bool given = ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
    ::acl_free(acl);
    return given;
}

TEST(fileextras, confinekeepsthenewfiletowhattheoldonegives) {
    char pattern[] = "/tmp/fileextrasXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    struct {
        const char* what;
        mode_t oldmode;
        const char* oldlist;  // null: none beyond the mode
        mode_t newmode;
        bool othergroup;  // the new file is in a group other than the old one's
        const char* newlist;
        mode_t want;
    } cases[] = {
        {"the group's and others' bits kept", 0644, nullptr, 0666, false, nullptr, 0644},
        {"a private file stays private", 0600, nullptr, 0666, false, nullptr, 0600},
        {"the owner may always write it", 0444, nullptr, 0666, false, nullptr, 0644},
        {"never wider than the new file was", 0666, nullptr, 0640, false, nullptr, 0640},
        {"another group gets nothing", 0660, nullptr, 0666, true, nullptr, 0600},
        // With a list the bits shown as the group's are its mask: the group itself has none.
        {"a list's mask is not the group's", 0600, "u::rw-,u:nobody:rw-,g::---,m::rw-,o::---", 0666,
         false, nullptr, 0600},
        {"named entries on the new file go", 0640, nullptr, 0666, false,
         "u::rw-,u:nobody:rwx,g::r--,m::rwx,o::---", 0640},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string old = dir + "/old" + std::to_string(n),
                          made = dir + "/new" + std::to_string(n);
        ++n;
        const int o = ::open(old.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(o, 0);
        ::close(o);
        ASSERT_EQ(::chmod(old.c_str(), c.oldmode), 0) << c.what;
        if (c.oldlist && !givelist(old, c.oldlist))
            GTEST_SKIP() << "no access control lists on " << dir;
        const int fd = ::open(made.c_str(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fchmod(fd, c.newmode), 0);
        if (c.newlist && !givelist(made, c.newlist))
            GTEST_SKIP() << "no access control lists on " << dir;
        if (c.othergroup) {
            struct stat st {};
            ASSERT_EQ(::fstat(fd, &st), 0);
            if (::fchown(fd, uid_t(-1), st.st_gid + 1) != 0) {
                ::close(fd);
                continue;  // only the superuser may give a file another group of no use
            }
        }
        EXPECT_EQ(pc::confine(old.c_str(), fd), 0) << c.what;
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.want) << c.what << ": " << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(::acl_extended_fd(fd), 0) << c.what << ": named entries are left";
        ::close(fd);
    }
    ASSERT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
}

}  // namespace
