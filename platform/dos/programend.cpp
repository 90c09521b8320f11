#include "platform/dos/programend.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <unistd.h>

#include "platform/dos/dosfile.h"
#include "platform/machine/frontend.h"

namespace pc {

namespace {

// Few enough for a fixed table: the word list editor has one file of its own at a time.
constexpr int leftslots = 4;
char leftpath[leftslots][PATH_MAX];
volatile std::sig_atomic_t leftlive[leftslots] = {};
bool atexitset = false;
sigset_t beforehold;

sigset_t endingsignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
    return set;
}

}  // namespace

void stopfrontend() {
    frontend* display = attachedfrontend();
    attachfrontend(nullptr);
    if (display != nullptr) display->stop();
}

void dosexit(int status) {
    dos_closeall();
    removeleftfiles();
    stopfrontend();
    std::fflush(stdout);
    std::exit(status);
}

int removeatend(const char* path) {
    if (!atexitset) {
        std::atexit(removeleftfiles);
        atexitset = true;
    }
    const std::size_t length = std::strlen(path);
    if (length >= PATH_MAX) return -1;
    for (int i = 0; i < leftslots; ++i) {
        if (leftlive[i]) continue;
        std::memcpy(leftpath[i], path, length + 1);
        leftlive[i] = 1;   // only once the path is whole: a signal may read it from here on
        return i;
    }
    return -1;
}

void keepatend(int slot) {
    if (slot >= 0 && slot < leftslots) leftlive[slot] = 0;
}

void removeleftfiles() {
    for (int i = 0; i < leftslots; ++i) {
        if (!leftlive[i]) continue;
        leftlive[i] = 0;
        ::unlink(leftpath[i]);
    }
}

void holdendingsignals() {
    const sigset_t set = endingsignals();
    ::sigprocmask(SIG_BLOCK, &set, &beforehold);
}

void releaseendingsignals() { ::sigprocmask(SIG_SETMASK, &beforehold, nullptr); }

}  // namespace pc
