// The browser's C library declares getrandom but has none; its getentropy reads the browser's
// cryptographic source, which is what the callers (unique temporary names) want.
#include <cerrno>
#include <cstddef>

#include <sys/random.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned int) {
    constexpr std::size_t most = 256;  // getentropy gives at most this much at a time
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (std::size_t done = 0; done < length;) {
        const std::size_t part = length - done < most ? length - done : most;
        if (getentropy(bytes + done, part) != 0) return done > 0 ? ssize_t(done) : -1;
        done += part;
    }
    return ssize_t(length);
}
