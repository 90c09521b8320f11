/*
 * Takes host paths apart, makes them whole and resolves symbolic links, in fixed buffers of the
 * caller's. Only followlinks and wholepath ask the system anything; splitpath works on the text
 * alone.
 */
#include "platform/dos/linkpath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {
constexpr int maxlinkhops = 40;
}

bool splitpath(const char* path, char (&dir)[PATH_MAX], char (&name)[NAME_MAX + 1]) {
    const char* slash = std::strrchr(path, '/');
    const char* last = slash != nullptr ? slash + 1 : path;
    // A path ending in '/' has no last part and is refused.
    if (std::strlen(last) > NAME_MAX || *last == 0) return false;
    std::strcpy(name, last);
    if (slash == nullptr) {
        std::strcpy(dir, ".");
    } else if (slash == path) {
        std::strcpy(dir, "/");
    } else {
        std::memcpy(dir, path, std::size_t(slash - path));
        dir[slash - path] = 0;
    }
    return true;
}

bool wholepath(const char* path, char (&out)[PATH_MAX]) {
    int n = -1;
    if (path[0] == '/') {
        n = std::snprintf(out, sizeof out, "%s", path);
    } else {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here) != nullptr)
            n = std::snprintf(out, sizeof out, "%s/%s", here, path);
    }
    // snprintf returns the length it wanted, so n at or above the buffer's size means the path was
    // cut; -1 is left from a failed getcwd.
    return n > 0 && std::size_t(n) < sizeof out;
}

int followlinks(const char* path, char (&out)[PATH_MAX]) {
    if (std::strlen(path) >= PATH_MAX) return ENAMETOOLONG;
    std::strcpy(out, path);
    for (int hop = 0; hop < maxlinkhops; ++hop) {
        struct stat st;
        if (::lstat(out, &st) != 0) return errno == ENOENT ? 0 : errno;  // a file yet to be made
        if (!S_ISLNK(st.st_mode)) return 0;
        char link[PATH_MAX];
        // readlink adds no terminator, so one byte is kept free for it.
        const ssize_t n = ::readlink(out, link, sizeof link - 1);
        if (n <= 0) return n < 0 ? errno : ENOENT;
        link[n] = 0;
        if (link[0] == '/') {
            std::strcpy(out, link);
            continue;
        }
        char* slash = std::strrchr(out, '/');
        // With out /a/b and link c/d, keep is 3 and out becomes /a/c/d; without a slash the link
        // replaces the whole name.
        const std::size_t keep = slash != nullptr ? std::size_t(slash - out) + 1 : 0;
        if (keep + std::size_t(n) >= PATH_MAX) return ENAMETOOLONG;
        std::memcpy(out + keep, link, std::size_t(n) + 1);
    }
    return ELOOP;
}

}  // namespace pc
