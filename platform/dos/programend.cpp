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

constexpr int ending[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t endingsignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : ending) sigaddset(&set, sig);
    return set;
}

void onending(int sig) { endbysignal(sig); }

// A display that leaves the ending signals to the system (headless, the window) would end
// with the registered files still there; here they end every display the same way. A signal
// a front-end handles itself, or one the user has ignored (nohup), is left as it is.
void removeonendingsignals() {
    for (int sig : ending) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction sa {};
        sa.sa_handler = onending;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
    }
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
        removeonendingsignals();
        atexitset = true;
    }
    const std::size_t length = std::strlen(path);
    if (length >= PATH_MAX) return -1;
    for (int i = 0; i < leftslots; ++i) {
        if (leftlive[i]) continue;
        std::memcpy(leftpath[i], path, length + 1);
        leftlive[i] = 1;  // only once the path is whole: a signal may read it from here on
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

void endbysignal(int sig) {
    removeleftfiles();
    if (sig == SIGINT) ::_exit(130);
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered as the handler returns: the process ends by this signal
}

void holdendingsignals() {
    const sigset_t set = endingsignals();
    ::sigprocmask(SIG_BLOCK, &set, &beforehold);
}

void releaseendingsignals() { ::sigprocmask(SIG_SETMASK, &beforehold, nullptr); }

}  // namespace pc
