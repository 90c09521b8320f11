/*
 * Names journals, checks them, and finishes a rewrite that was cut short. finishinterrupted
 * resolves the path to a regular file, scans its folder for a name carrying that file's inode,
 * hashes the journal found to prove it whole, then has rewrite copy it over the file. The journal
 * is removed only once that copy is flushed, so a second interruption leaves it to be used again.
 */
#include "platform/dos/journal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/linkpath.h"

namespace pc {

namespace {

// For the file a.txt, the entry .a.txt.12.5.0000002a has its second dot at index 6, so the scan
// starts at index 7 and gives inode 12, size 5 and hash 0x2a.
bool parsejournal(const char* entry, const char* file, unsigned long long& inode, long long& size,
                  unsigned& hash) {
    const std::size_t length = std::strlen(file);
    if (entry[0] != '.' || std::strncmp(entry + 1, file, length) != 0 || entry[length + 1] != '.')
        return false;
    int used = 0;
    if (std::sscanf(entry + length + 2, "%llu.%lld.%8x%n", &inode, &size, &hash, &used) != 3)
        return false;
    return entry[length + 2 + used] == 0;  // the caller compares it with the name it would make
}

}  // namespace

int contenthash(int fd, std::uint32_t& hash, off_t& size) {
    hash = 2166136261u;
    size = 0;
    unsigned char block[8192];
    for (;;) {
        // pread leaves the descriptor's offset alone, so the same descriptor can be read again
        // without a seek.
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
    const int n =
        std::snprintf(name, sizeof name, "%s/.%s.%llu.%lld.%08x", dir, file,
                      static_cast<unsigned long long>(inode), static_cast<long long>(size), hash);
    return n < int(sizeof name) ? 0 : ENAMETOOLONG;
}

int rewrite(int from, int to, off_t size, bool& touched) {
    touched = false;
    struct stat st;
    if (::fstat(to, &st) != 0) return errno;
    // Only growth needs room reserved. Where the file system cannot reserve it, the copy goes on
    // without.
    if (size > st.st_size) {
        const int err = ::posix_fallocate(to, 0, size);
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return err;
    }
    unsigned char block[8192];
    off_t at = 0;
    while (at < size) {
        const ssize_t n = ::pread(from, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        // Input that ends before size bytes is an error: going on would let ftruncate fill the gap
        // with zeros.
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
        // sscanf also accepts other spellings, such as 012 for the inode; building the name anew
        // lets only the exact form through.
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
    // Here size and hash come from the bytes read, no longer from the name.
    if (::fstat(from, &js) != 0 || !S_ISREG(js.st_mode) || contenthash(from, hash, size) != 0 ||
        journalname(expected, dir, name, st.st_ino, size, hash) != 0 ||
        std::strcmp(expected, journal) != 0) {
        ::close(from);
        return;  // not a journal made here, or not whole: nobody's to remove
    }
    // No O_TRUNC: the old bytes stay until they are overwritten.
    const int to = ::open(file, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    bool touched = false;
    const int err = to < 0 ? errno : rewrite(from, to, size, touched);
    if (to >= 0) ::close(to);
    ::close(from);
    if (err != 0) return;
    ::unlink(journal);
    // Flushing the folder makes the removal last through a crash.
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace pc
