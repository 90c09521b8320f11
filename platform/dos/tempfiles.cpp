#include "platform/dos/tempfiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {

// Who makes files here: this process on this boot of this machine. known is false where /proc
// cannot tell, and then no one else's file is judged either.
struct maker {
    long pid = 0;
    unsigned long long start = 0;
    char boot[9] = "";
    char machine[9] = "";
};
maker self;
bool selfknown = false;
bool selfread = false;

int readsmall(const char* path, char* buffer, int size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    int got = 0;
    while (got < size - 1) {
        const ssize_t n = ::read(fd, buffer + got, std::size_t(size - 1 - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += int(n);
    }
    ::close(fd);
    buffer[got] = 0;
    return got;
}

// A short check of a file's text (FNV-1a), as eight hex digits; false when it cannot be read.
bool textcheck(const char* path, char (&out)[9]) {
    char text[256];
    const int n = readsmall(path, text, sizeof text);
    if (n <= 0) return false;
    std::uint32_t hash = 2166136261u;
    for (int i = 0; i < n; ++i) {
        if (text[i] != '\n') hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    }
    std::snprintf(out, sizeof out, "%08x", hash);
    return true;
}

// A process's start, in clock ticks since boot: 0, ENOENT when there is no such process, or
// another errno when it cannot be told.
int starttime(long pid, unsigned long long& start) {
    char path[64], line[1024];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    if (readsmall(path, line, sizeof line) <= 0) return errno == ENOENT ? ENOENT : EIO;
    // The fields after the command's name, which may hold blanks and parentheses: the state
    // is the third field, the start the twenty-second.
    const char* at = std::strrchr(line, ')');
    if (at == nullptr) return EIO;
    for (int field = 2; field < 22; ++field) {
        at = std::strchr(at + 1, ' ');
        if (at == nullptr) return EIO;
    }
    return std::sscanf(at + 1, "%llu", &start) == 1 ? 0 : EIO;
}

bool knowself() {
    if (selfread) return selfknown;
    selfread = true;
    self.pid = long(::getpid());
    selfknown = starttime(self.pid, self.start) == 0 &&
                textcheck("/proc/sys/kernel/random/boot_id", self.boot) &&
                (textcheck("/etc/machine-id", self.machine) ||
                 textcheck("/var/lib/dbus/machine-id", self.machine) ||
                 textcheck("/proc/sys/kernel/hostname", self.machine));
    return selfknown;
}

bool hexdigits(const char* text, int count) {
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool templatechar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the maker out of entry when it is a new file for file, as named here.
bool parsetempname(const char* entry, const char* file, maker& m) {
    const std::size_t length = std::strlen(file);
    if (entry[0] != '.' || std::strncmp(entry + 1, file, length) != 0 ||
        std::strncmp(entry + 1 + length, ".new-", 5) != 0)
        return false;
    const char* at = entry + length + 6;
    if (*at < '1' || *at > '9') return false;
    char* end = nullptr;
    m.pid = std::strtol(at, &end, 10);
    if (*end != '-' || end[1] < '0' || end[1] > '9') return false;
    m.start = std::strtoull(end + 1, &end, 10);
    if (*end != '-' || !hexdigits(end + 1, 8) || end[9] != '-' || !hexdigits(end + 10, 8) ||
        end[18] != '-')
        return false;
    std::memcpy(m.boot, end + 1, 8);
    std::memcpy(m.machine, end + 10, 8);
    m.boot[8] = m.machine[8] = 0;
    const char* tail = end + 19;
    for (int i = 0; i < 6; ++i) {
        if (!templatechar(tail[i])) return false;
    }
    return tail[6] == 0;
}

// Whether the maker of a file named so is gone for sure.
bool makergone(const maker& m) {
    if (std::strcmp(m.machine, self.machine) != 0) return false;  // another machine's: unknown
    if (std::strcmp(m.boot, self.boot) != 0) return true;         // an earlier boot of this machine
    unsigned long long start = 0;
    const int err = starttime(m.pid, start);
    if (err == ENOENT) return true;
    return err == 0 && start != m.start;  // the pid is another process's by now
}

// Removes entry from the folder when no one holds its lock. Closed before it is unlinked: a
// FUSE file system would keep an open file that is unlinked under a hidden name of its own.
void removeunlocked(int dir, const char* entry) {
    const int fd = ::openat(dir, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    const bool unheld = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                        (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK);
    ::close(fd);
    if (unheld) ::unlinkat(dir, entry, 0);
}

}  // namespace

int tempfiletemplate(char (&name)[PATH_MAX], const char* dir, const char* file) {
    knowself();
    const int n = std::snprintf(name, sizeof name, "%s/.%s.new-%ld-%llu-%s-%s-XXXXXX", dir, file,
                                self.pid, self.start, selfknown ? self.boot : "00000000",
                                selfknown ? self.machine : "00000000");
    return n < int(sizeof name) ? 0 : ENAMETOOLONG;
}

void filltemplate(char (&name)[PATH_MAX]) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char r[6] = {};
    if (::getrandom(r, sizeof r, 0) != sizeof r) {
        static std::uint32_t counter = 0;
        const std::uint32_t mix = (std::uint32_t(::getpid()) + ++counter) * 2654435761u;
        for (int i = 0; i < 6; ++i) r[i] = static_cast<unsigned char>(mix >> (i * 5));
    }
    char* tail = name + std::strlen(name) - 6;
    for (int i = 0; i < 6; ++i) tail[i] = alphabet[r[i] % (sizeof alphabet - 1)];
}

void holdtempfile(int fd) {
    // Where the file system has no locks the name alone tells.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
}

void removestaletempfiles(const char* dir, const char* file) {
    if (!knowself()) return;
    DIR* d = ::opendir(dir);
    if (d == nullptr) return;
    while (const dirent* e = ::readdir(d)) {
        maker m;
        if (parsetempname(e->d_name, file, m) && makergone(m))
            removeunlocked(::dirfd(d), e->d_name);
    }
    ::closedir(d);
}

}  // namespace pc
