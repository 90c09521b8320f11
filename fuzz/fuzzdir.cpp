#include "fuzz/fuzzdir.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fuzzing {

void enterworkdir(const char* target) {
    const char* tmp = std::getenv("TMPDIR");
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s-XXXXXX", tmp != nullptr && *tmp != 0 ? tmp : "/tmp", target);
    if (::mkdtemp(path) == nullptr || ::chdir(path) != 0) {
        std::perror("fuzz working directory");
        std::abort();
    }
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
