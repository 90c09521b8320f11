// A file replaced whole, with its identity kept.
#include "platform/machine/replacefile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/machine/dosfile.h"
#include "platform/machine/programend.h"

namespace pc {

bool unnamedtemps = true;

namespace {

constexpr int maxlinkhops = 40;

// The replacement in progress.
char target[PATH_MAX];      // the file the name stands for, links followed
char folder[PATH_MAX];
char base[NAME_MAX + 1];
char tempname[PATH_MAX];    // the new file's own name; empty while it has none
int tempslot = -1;          // its slot in the program end's list

int fail(int err) {
    doserror = doscode(err);
    return -1;
}

bool readonly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Folder and last part of a path; false when they do not fit.
bool splitpath(const char* path, char (&dir)[PATH_MAX], char (&name)[NAME_MAX + 1]) {
    const char* slash = std::strrchr(path, '/');
    const char* last = slash != nullptr ? slash + 1 : path;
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

// Follows symbolic links from path to what they finally name. 0, or an errno.
int followlinks(const char* path, char (&out)[PATH_MAX]) {
    if (std::strlen(path) >= PATH_MAX) return ENAMETOOLONG;
    std::strcpy(out, path);
    for (int hop = 0; hop < maxlinkhops; ++hop) {
        struct stat st;
        if (::lstat(out, &st) != 0) return errno == ENOENT ? 0 : errno;  // a file yet to be made
        if (!S_ISLNK(st.st_mode)) return 0;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(out, link, sizeof link - 1);
        if (n <= 0) return n < 0 ? errno : ENOENT;
        link[n] = 0;
        if (link[0] == '/') {
            std::strcpy(out, link);
            continue;
        }
        char* slash = std::strrchr(out, '/');
        const std::size_t keep = slash != nullptr ? std::size_t(slash - out) + 1 : 0;
        if (keep + std::size_t(n) >= PATH_MAX) return ENAMETOOLONG;
        std::memcpy(out + keep, link, std::size_t(n) + 1);
    }
    return ELOOP;
}

int syncfolder() {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// The unnamed file as a path the kernel links in.
void fdpath(int fd, char (&path)[64]) { std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd); }

// Links the unnamed file in under a unique hidden name beside the target. 0, or an errno.
int linkunique(int fd, char (&name)[PATH_MAX]) {
    char from[64];
    fdpath(fd, from);
    for (int tries = 0; tries < 100; ++tries) {
        std::uint32_t r = 0;
        if (::getrandom(&r, sizeof r, 0) != sizeof r) r = std::uint32_t(::getpid()) * 2654435761u + std::uint32_t(tries);
        if (std::snprintf(name, sizeof name, "%s/.%s.%08x", folder, base, r) >= int(sizeof name)) return ENAMETOOLONG;
        if (::linkat(AT_FDCWD, from, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// The contents' check in a journal's name: FNV-1a over every byte. 0, or an errno.
int contenthash(int fd, std::uint32_t& hash, off_t& size) {
    hash = 2166136261u;
    size = 0;
    unsigned char block[8192];
    for (;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        for (ssize_t i = 0; i < n; ++i) hash = (hash ^ block[i]) * 16777619u;
        size += n;
    }
}

int journalname(char (&name)[PATH_MAX], const char* dir, const char* file, ino_t inode, off_t size,
                std::uint32_t hash) {
    const int n = std::snprintf(name, sizeof name, "%s/.%s.%llu.%lld.%08x", dir, file,
                                static_cast<unsigned long long>(inode), static_cast<long long>(size), hash);
    return n < int(sizeof name) ? 0 : ENAMETOOLONG;
}

// The whole of from over to, from offset 0, and to cut at that length and flushed. The new
// length is reserved first, so a full disk stops the rewrite before it changes a byte.
// 0, or an errno.
int rewrite(int from, int to, off_t size, bool& touched) {
    touched = false;
    struct stat st;
    if (::fstat(to, &st) != 0) return errno;
    if (size > st.st_size) {
        const int err = ::posix_fallocate(to, 0, size);
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return err;
    }
    unsigned char block[8192];
    off_t at = 0;
    while (at < size) {
        const ssize_t n = ::pread(from, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        ssize_t put = 0;
        while (put < n) {
            touched = true;
            const ssize_t w = ::pwrite(to, block + put, std::size_t(n - put), at + put);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            put += w;
        }
        at += n;
    }
    if (::ftruncate(to, size) != 0) return errno;
    return ::fsync(to) == 0 ? 0 : errno;
}

// (a): the new file renamed over the target. 0, or an errno with the target untouched.
int renameover(int fd) {
    char name[PATH_MAX];
    if (tempname[0] != 0) {
        std::strcpy(name, tempname);
    } else if (int err = linkunique(fd, name)) {
        return err;
    }
    if (::rename(name, target) != 0) {
        const int err = errno;
        if (tempname[0] == 0) ::unlink(name);   // linked in just now; the named one goes with abandon
        return err;
    }
    keepatend(tempslot);
    tempslot = -1;
    tempname[0] = 0;
    syncfolder();   // the rename is done whatever the flush says: the new file is in place
    return 0;
}

// (b): the target rewritten in place behind a journal. 0, or an errno.
int rewriteinplace(int fd, const struct stat& old) {
    std::uint32_t hash = 0;
    off_t size = 0;
    if (int err = contenthash(fd, hash, size)) return err;
    char journal[PATH_MAX];
    if (int err = journalname(journal, folder, base, old.st_ino, size, hash)) return err;
    if (tempname[0] != 0) {
        if (::rename(tempname, journal) != 0) return errno;
        std::strcpy(tempname, journal);   // abandon removes it should the rewrite not begin
    } else {
        char from[64];
        fdpath(fd, from);
        if (::linkat(AT_FDCWD, from, AT_FDCWD, journal, AT_SYMLINK_FOLLOW) != 0) return errno;
    }
    const int to = ::open(target, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    bool touched = false;
    int err = to < 0 ? errno : syncfolder();
    if (err == 0) err = rewrite(fd, to, size, touched);
    if (to >= 0) ::close(to);
    if (err != 0 && touched) {
        // The journal stays: the next open finishes what was begun.
        keepatend(tempslot);
        tempslot = -1;
        tempname[0] = 0;
        return err;
    }
    ::unlink(journal);
    keepatend(tempslot);
    tempslot = -1;
    tempname[0] = 0;
    if (err == 0) syncfolder();   // the target holds the whole new contents by now
    return err;
}

bool parsejournal(const char* entry, const char* file, unsigned long long& inode, long long& size,
                  unsigned& hash) {
    const std::size_t length = std::strlen(file);
    if (entry[0] != '.' || std::strncmp(entry + 1, file, length) != 0 || entry[length + 1] != '.') return false;
    int used = 0;
    if (std::sscanf(entry + length + 2, "%llu.%lld.%8x%n", &inode, &size, &hash, &used) != 3) return false;
    return entry[length + 2 + used] == 0;   // the caller compares it with the name it would make
}

}  // namespace

void finishinterrupted(const char* path) {
    char file[PATH_MAX];
    char dir[PATH_MAX];
    char name[NAME_MAX + 1];
    if (followlinks(path, file) != 0 || !splitpath(file, dir, name)) return;
    struct stat st;
    if (::lstat(file, &st) != 0 || !S_ISREG(st.st_mode)) return;
    DIR* d = ::opendir(dir);
    if (d == nullptr) return;
    char journal[PATH_MAX] = "";
    while (const dirent* e = ::readdir(d)) {
        unsigned long long inode = 0;
        long long size = 0;
        unsigned hash = 0;
        if (!parsejournal(e->d_name, name, inode, size, hash) || inode != st.st_ino) continue;
        char candidate[PATH_MAX];
        if (journalname(candidate, dir, name, st.st_ino, off_t(size), hash) != 0 ||
            std::strcmp(std::strrchr(candidate, '/') + 1, e->d_name) != 0)
            continue;
        std::strcpy(journal, candidate);
        break;
    }
    ::closedir(d);
    if (journal[0] == 0) return;

    const int from = ::open(journal, O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (from < 0) return;
    std::uint32_t hash = 0;
    off_t size = 0;
    char expected[PATH_MAX];
    struct stat js;
    if (::fstat(from, &js) != 0 || !S_ISREG(js.st_mode) || contenthash(from, hash, size) != 0 ||
        journalname(expected, dir, name, st.st_ino, size, hash) != 0 || std::strcmp(expected, journal) != 0) {
        ::close(from);
        return;   // not a journal made here, or not whole: nobody's to remove
    }
    const int to = ::open(file, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    bool touched = false;
    const int err = to < 0 ? errno : rewrite(from, to, size, touched);
    if (to >= 0) ::close(to);
    ::close(from);
    if (err != 0) return;
    ::unlink(journal);
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int startreplacing(const char* name) {
    tempname[0] = 0;
    tempslot = -1;
    char given[PATH_MAX];
    if (!hostpath(name, given)) return fail(ENAMETOOLONG);
    if (int err = followlinks(given, target)) return fail(err);
    if (!splitpath(target, folder, base)) return fail(ENAMETOOLONG);
    finishinterrupted(target);

    struct stat st;
    if (::lstat(target, &st) == 0) {
        if (!S_ISREG(st.st_mode) || readonly(st)) return fail(EACCES);
        const int probe = ::open(target, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return fail(errno);
        ::close(probe);
    } else if (errno != ENOENT) {
        return fail(errno);
    }

    int fd = -1;
    if (unnamedtemps) {
        fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        char path[64];
        if (fd >= 0) fdpath(fd, path);
        if (fd >= 0 && ::access(path, F_OK) != 0) {
            ::close(fd);   // without /proc it could never be linked in
            fd = -1;
        }
    }
    if (fd < 0) {
        if (std::snprintf(tempname, sizeof tempname, "%s/.%s.XXXXXX", folder, base) >= int(sizeof tempname))
            return fail(ENAMETOOLONG);
        holdendingsignals();
        fd = ::mkostemp(tempname, O_CLOEXEC);
        const int err = errno;
        if (fd >= 0) tempslot = removeatend(tempname);
        releaseendingsignals();
        if (fd < 0) {
            tempname[0] = 0;
            return fail(err == ENOENT ? ENOTDIR : err);   // the folder a link points into is missing
        }
    }
    const int handle = handlefor(fd);
    if (handle < 0) {
        const int code = doserror;
        abandonreplacing(-1);
        doserror = code;
    }
    return handle;
}

int finishreplacing(int handle) {
    const int fd = hostfdof(handle);
    if (fd < 0) return fail(EBADF);
    struct stat old;
    const bool exists = ::lstat(target, &old) == 0;
    int err = 0;
    bool inplace = false;
    if (exists && (!S_ISREG(old.st_mode) || readonly(old))) {
        err = EACCES;   // made read-only, or something else, while the new contents were written
    } else if (exists) {
        inplace = old.st_nlink > 1 || ::fchown(fd, old.st_uid, old.st_gid) != 0;
        // After the owner: giving a file away clears its set-id bits.
        if (!inplace && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    } else if (tempname[0] != 0) {
        // The named file was made private; a new list gets the mode any new file gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) err = errno;
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (err == 0) {
        holdendingsignals();
        err = inplace ? rewriteinplace(fd, old) : renameover(fd);
        releaseendingsignals();
    }
    if (dos_close(handle) != 0 && err == 0) err = EIO;
    if (err != 0) {
        abandonreplacing(-1);
        return fail(err);
    }
    return 0;
}

void abandonreplacing(int handle) {
    if (hostfdof(handle) >= 0) dos_close(handle);
    if (tempname[0] == 0) return;
    holdendingsignals();
    ::unlink(tempname);
    keepatend(tempslot);
    tempslot = -1;
    tempname[0] = 0;
    releaseendingsignals();
}

}  // namespace pc
