// DOS file handles over the host's files.
#include "platform/dos/dosfile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/journal.h"
#include "platform/machine/observers.h"

namespace pc {

// Nothing here sets this back to doserr_none on success, so it has meaning only after a call has
// failed or written short.
int doserror = doserr_none;

namespace {

// Handles 0..4 are the standard devices on DOS; files get 5 upward.
constexpr int firsthandle = 5;
constexpr int maxfiles = 20;
// Slot i holds the host descriptor of handle 5 + i, so handles run from 5 to 24. Free slots hold
// -1, since 0 is a valid descriptor.
std::array<int, maxfiles> hostfd = [] {
    std::array<int, maxfiles> fds{};
    fds.fill(-1);
    return fds;
}();

int fail(int code) {
    doserror = code;
    return -1;
}

}  // namespace

// An errno not listed becomes access denied, as EISDIR does when a directory is opened for
// writing.
int doscode(int err) {
    switch (err) {
    case ENOENT: return doserr_filenotfound;
    case ENOTDIR:
    case ENAMETOOLONG: return doserr_pathnotfound;
    case EMFILE:
    case ENFILE: return doserr_toomanyopen;
    case EEXIST: return doserr_fileexists;
    case EBADF: return doserr_badhandle;
    case ENOSPC:
    case EFBIG: return doserr_diskfull;
    default: return doserr_accessdenied;
    }
}

namespace {

// A DOS name as a host path: '\' separates directories as '/' does, and the last part is
// matched without regard to case in its directory. When nothing matches, the name stays as
// given (so a new file is created under the caller's spelling).
struct hostname {
    char path[PATH_MAX];
};

// The one DOS name that stands for a host file of another name or folder (dos_standfor).
char standing[16];
char standsfor[PATH_MAX];
bool untilmade = false;

bool findname(const char* name, hostname& out, bool writing = false);

// The host file a name stands for instead, when it does: always, or only for reading while
// the name finds no file of its own.
bool substitute(const char* name, hostname& out, bool writing) {
    if (standing[0] == 0 || strcasecmp(name, standing) != 0) return false;
    if (untilmade) {
        struct stat st;
        if (writing || (findname(name, out, true) && lstat(out.path, &st) == 0)) return false;
    }
    std::memcpy(out.path, standsfor, sizeof out.path);
    return true;
}

bool findname(const char* name, hostname& out, bool writing) {
    if (substitute(name, out, writing)) return true;
    const std::size_t length = std::strlen(name);
    if (length == 0 || length >= sizeof out.path) return false;
    std::memcpy(out.path, name, length + 1);
    for (char* c = out.path; *c != 0; ++c) {
        if (*c == '\\') *c = '/';
    }
    struct stat st;
    if (lstat(out.path, &st) == 0) return true;

    char* slash = std::strrchr(out.path, '/');
    const char* base = slash != nullptr ? slash + 1 : out.path;
    char dir[PATH_MAX];
    if (slash == nullptr) {
        std::strcpy(dir, ".");
    } else if (slash == out.path) {
        std::strcpy(dir, "/");
    } else {
        std::memcpy(dir, out.path, std::size_t(slash - out.path));
        dir[slash - out.path] = 0;
    }
    DIR* d = opendir(dir);
    if (d == nullptr) return true;
    while (const dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, base) == 0 && std::strlen(e->d_name) == std::strlen(base)) {
            std::memcpy(const_cast<char*>(base), e->d_name, std::strlen(base));
            break;
        }
    }
    closedir(d);
    return true;
}

// One write bit for anyone is enough to make a file writable: mode 0444 is read-only, 0464 is not.
bool readonly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Takes over fd: the lowest free slot keeps it, or it is closed here when the table is full, so
// the caller must not close it after a failure.
int newhandle(int fd) {
    for (int i = 0; i < maxfiles; ++i) {
        if (hostfd[i] < 0) {
            hostfd[i] = fd;
            return firsthandle + i;
        }
    }
    close(fd);
    return fail(doserr_toomanyopen);
}

// Handles 0 to 4 give a negative index and come back as -1, like free slots and numbers past the
// table, so callers need a single test.
int fdof(int handle) {
    const int i = handle - firsthandle;
    return i >= 0 && i < maxfiles ? hostfd[i] : -1;
}

// Opens without ever blocking on a FIFO or device, then admits only regular files, and
// read-only ones only for reading. Pre: flags hold the access mode.
int openfile(const hostname& n, int flags) {
    const int fd = open(n.path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(doscode(errno));
    struct stat st;
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    // The check is made on the open descriptor, not the path, so the file examined is the very one
    // opened even if the name changes meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (writing && readonly(st))) {
        close(fd);
        return fail(doserr_accessdenied);
    }
    // Non-blocking mode was wanted only for the open itself; the flag is cleared before the handle
    // is given out.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        close(fd);
        return fail(doscode(err));
    }
    return newhandle(fd);
}

}  // namespace

int dos_open(const char* name, std::uint8_t access) {
    int flags;
    switch (access & 0x07) {
    case access_read: flags = O_RDONLY; break;
    case access_write: flags = O_WRONLY; break;
    case access_readwrite: flags = O_RDWR; break;
    default: return fail(doserr_badfunction);
    }
    hostname n;
    if (!findname(name, n, flags != O_RDONLY)) return fail(doserr_pathnotfound);
    // A rewrite in place that a crash cut short is finished before anyone reads the file.
    finishinterrupted(n.path);
    return openfile(n, flags);
}

int dos_close(int handle) {
    const int fd = fdof(handle);
    if (fd < 0) return fail(doserr_badhandle);
    // The slot is freed before the close, so the handle is gone even when close reports an error,
    // and a second dos_close gets doserr_badhandle.
    hostfd[handle - firsthandle] = -1;
    if (close(fd) != 0) return fail(doscode(errno));
    return 0;
}

void dos_closeall() {
    for (int& fd : hostfd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int dos_read(int handle, void* buffer, std::uint16_t count) {
    const int fd = fdof(handle);
    if (fd < 0) return fail(doserr_badhandle);
    // Announced whenever a read begins at offset 0, so again after a seek back to the start.
    if (lseek(fd, 0, SEEK_CUR) == 0) announce(moment::readfromstart);
    std::size_t got = 0;
    // Short host reads are continued, so fewer bytes than count means the end of the file. An
    // error part way returns -1, without the count already read.
    while (got < count) {
        const ssize_t n = read(fd, static_cast<char*>(buffer) + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(doscode(errno));
        if (n == 0) break;
        got += std::size_t(n);
    }
    return int(got);
}

// A disk that fills up part way gives the count that did reach the file, with doserror set.
int dos_write(int handle, const void* buffer, std::uint16_t count) {
    const int fd = fdof(handle);
    if (fd < 0) return fail(doserr_badhandle);
    std::size_t put = 0;
    while (put < count) {
        const ssize_t n = write(fd, static_cast<const char*>(buffer) + put, count - put);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A write cut short by a full disk loops once more and meets the error here. Any other
            // error returns -1 and drops the count.
            if (errno == ENOSPC || errno == EFBIG) {
                doserror = doserr_diskfull;
                return int(put);
            }
            return fail(doscode(errno));
        }
        put += std::size_t(n);
    }
    return int(put);
}

long dos_seek(int handle, long offset, std::uint8_t whence) {
    const int fd = fdof(handle);
    if (fd < 0) return fail(doserr_badhandle);
    int how;
    switch (whence) {
    case seek_set: how = SEEK_SET; break;
    case seek_cur: how = SEEK_CUR; break;
    case seek_end: how = SEEK_END; break;
    default: return fail(doserr_badfunction);
    }
    const off_t at = lseek(fd, offset, how);
    // A position before the start is refused by lseek with EINVAL, which doscode turns into access
    // denied.
    if (at < 0) return fail(doscode(errno));
    return long(at);
}

int dos_getattributes(const char* name) {
    hostname n;
    if (!findname(name, n)) return fail(doserr_pathnotfound);
    struct stat st;
    if (stat(n.path, &st) != 0) return fail(doscode(errno));
    // Tested before the write bits, so a write-protected directory still gives 0x10.
    if (S_ISDIR(st.st_mode)) return 0x10;
    return readonly(st) ? 0x01 : 0x20;
}

bool hostpath(const char* name, char (&path)[PATH_MAX]) {
    hostname n;
    if (!findname(name, n, true)) return false;
    std::memcpy(path, n.path, sizeof path);
    return true;
}

bool dos_standfor(const char* name, const char* path, bool onlyuntilmade) {
    if (std::strlen(name) >= sizeof standing || std::strlen(path) >= sizeof standsfor) return false;
    std::strcpy(standing, name);
    std::strcpy(standsfor, path);
    untilmade = onlyuntilmade;
    return true;
}

int handlefor(int fd) { return newhandle(fd); }

// The table still owns the descriptor: closing it directly would leave its number in the slot, and
// dos_close could then close an unrelated file.
int hostfdof(int handle) { return fdof(handle); }

const char* doserrortext(int code) {
    switch (code) {
    case doserr_none: return "No error";
    case doserr_badfunction: return "Invalid function";
    case doserr_filenotfound: return "File not found";
    case doserr_pathnotfound: return "Path not found";
    case doserr_toomanyopen: return "Too many open files";
    case doserr_accessdenied: return "Access denied";
    case doserr_badhandle: return "Invalid handle";
    case doserr_fileexists: return "File exists";
    case doserr_diskfull: return "Disk full";
    default: return "Unknown error";
    }
}

}  // namespace pc
