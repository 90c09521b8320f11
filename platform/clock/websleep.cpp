// A sleep on the page gives the browser its thread back for that long, instead of spinning
// on the clock as the C library's sleep does where there are no threads.
#include <cerrno>
#include <ctime>

#include <emscripten.h>

extern "C" int nanosleep(const timespec* request, timespec* rest) {
    if (request == nullptr || request->tv_nsec < 0 || request->tv_nsec >= 1000000000L ||
        request->tv_sec < 0) {
        errno = EINVAL;
        return -1;
    }
    const double ms = double(request->tv_sec) * 1000.0 + double(request->tv_nsec) / 1e6;
    emscripten_sleep(unsigned(ms + 0.999));
    if (rest != nullptr) *rest = {0, 0};
    return 0;
}
