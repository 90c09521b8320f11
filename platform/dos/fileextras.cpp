// Access control lists through libacl; extended attributes straight from the kernel.
#include "platform/dos/fileextras.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace pc {

namespace {

bool unsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// The access control list is libacl's to copy, and a file has no default list.
bool aclname(const char* name) {
    return std::strcmp(name, "system.posix_acl_access") == 0 ||
           std::strcmp(name, "system.posix_acl_default") == 0;
}

int copyacl(const char* from, int to) {
    acl_t acl = ::acl_get_file(from, ACL_TYPE_ACCESS);
    if (acl == nullptr) return unsupported(errno) ? 0 : errno;
    int err = ::acl_set_fd(to, acl) == 0 ? 0 : errno;
    // A file system without lists: one that says no more than the mode is the mode, given after.
    mode_t mode = 0;
    if (unsupported(err) && ::acl_equiv_mode(acl, &mode) == 0) err = 0;
    ::acl_free(acl);
    return err;
}

// The call's answer sized and read again while the list or the value grows under it.
template <typename read>
int readsized(std::vector<char>& into, read get) {
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return errno;
        into.resize(std::size_t(size));
        const ssize_t got = get(into.data(), into.size());
        if (got >= 0) {
            into.resize(std::size_t(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
    return ERANGE;
}

int copyattributes(const char* from, int to) {
    std::vector<char> names;
    if (int err =
            readsized(names, [from](char* b, std::size_t n) { return ::llistxattr(from, b, n); }))
        return unsupported(err) ? 0 : err;
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        if (aclname(name)) continue;
        const int err = readsized(
            value, [from, name](char* b, std::size_t n) { return ::lgetxattr(from, name, b, n); });
        if (err == ENODATA) continue;  // removed since the list was read
        if (err != 0) return err;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return errno;
    }
    return 0;
}

}  // namespace

int confine(const char* from, int to) {
    struct stat was, made;
    if (::stat(from, &was) != 0 || ::fstat(to, &made) != 0) return errno;
    mode_t keep = S_IRUSR | S_IWUSR | (was.st_mode & S_IRWXO);
    if (made.st_gid == was.st_gid && ::acl_extended_file(from) != 1) keep |= was.st_mode & S_IRWXG;
    const mode_t mode = made.st_mode & keep;
    acl_t acl = ::acl_from_mode(mode);
    if (acl == nullptr) return errno;
    int err = ::acl_set_fd(to, acl) == 0 ? 0 : errno;
    ::acl_free(acl);
    if (unsupported(err)) err = ::fchmod(to, mode) == 0 ? 0 : errno;
    return err;
}

int copyextras(const char* from, int to) {
    if (int err = copyacl(from, to)) return err;
    return copyattributes(from, to);
}

}  // namespace pc
