#include "fuzz/fuzzdir.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {
namespace {

char workdir[512];

// Where the working directory goes: TMPDIR when it is set, else memory when the system has a
// memory file system. A disk would be asked to write (and, for a save, to flush) every input.
const char* parentdir() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && *tmp != 0) return tmp;
    if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return "/tmp";
}

// The files the runs left (the word file, a save's leftovers) and the directory, at the end of
// a run that ended by returning; a crash leaves them to be looked at.
void removeworkdir() {
    DIR* d = ::opendir(workdir);
    if (d == nullptr) return;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.' &&
            (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
    ::rmdir(workdir);
}

}  // namespace

void enterworkdir(const char* target) {
    std::snprintf(workdir, sizeof workdir, "%s/%s-XXXXXX", parentdir(), target);
    if (::mkdtemp(workdir) == nullptr || ::chdir(workdir) != 0) {
        std::perror("fuzz working directory");
        std::abort();
    }
    std::atexit(removeworkdir);
}

void writewordfile(const std::uint8_t* data, std::size_t size) {
    int fd = ::open("WORD.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        std::perror("WORD.DAT");
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            std::perror("WORD.DAT");
            std::abort();
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace fuzzing
