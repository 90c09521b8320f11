#include "platform/display/terminal/session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/display/terminal/capabilities.h"
#include "platform/dos/programend.h"

namespace pc {
namespace {

constexpr int input = STDIN_FILENO;
constexpr int output = STDOUT_FILENO;

// Shared with the signal handlers; written before they are installed.
termios found{};
terminalstrings strings;
volatile std::sig_atomic_t entered = 0;
// Events the handlers raised and terminalevents() has not yet taken. Set and taken whole in
// one step each: a signal landing between a read and a clear would otherwise be lost.
std::atomic<unsigned> pending{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "signal handlers need a lock-free flag");
const char* volatile alsoleave = nullptr;
int wakepipe[2] = {-1, -1};
bool suspendable = false;

void writeall(const char* data, std::size_t count) {
    while (count > 0) {
        ssize_t n = ::write(output, data, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // the terminal has gone: nothing more to give it
        }
        data += n;
        count -= static_cast<std::size_t>(n);
    }
}

void wake(unsigned event) {
    pending.fetch_or(event);
    int saved = errno;
    char b = 1;
    if (wakepipe[1] >= 0) (void)!::write(wakepipe[1], &b, 1);
    errno = saved;
}

termios rawmode(const termios& t) {
    termios raw = t;
    // Ctrl-C and Ctrl-Z arrive as bytes (03h, 1Ah), so the front-end decides what they do.
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

void take() {
    termios raw = rawmode(found);
    ::tcsetattr(input, TCSADRAIN, &raw);
    writeall(strings.enter, std::strlen(strings.enter));
    entered = 1;
}

void onending(int sig) {
    terminalleave();
    removeleftfiles();
    if (sig == SIGINT) ::_exit(130);
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered as the handler returns: the process ends by this signal
}

void onstop(int) {
    bool was = entered;
    terminalleave();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(SIGTSTP);
    // Running again.
    struct sigaction sa {};
    sa.sa_handler = onstop;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTSTP, &sa, nullptr);
    if (was) wake(terminalresumed);
}

void oncontinue(int) { wake(terminalresumed); }

void onresize(int) { wake(terminalresized); }

void handle(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
}

bool ignored(int sig) {
    struct sigaction old {};
    ::sigaction(sig, nullptr, &old);
    return old.sa_handler == SIG_IGN;
}

void installhandlers() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        if (!ignored(sig)) handle(sig, onending);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) handle(sig, onending, SA_RESETHAND);
    // A shell without job control leaves SIGTSTP ignored: then Ctrl-Z is nothing.
    suspendable = !ignored(SIGTSTP);
    if (suspendable) handle(SIGTSTP, onstop);
    handle(SIGCONT, oncontinue, SA_RESTART);
    handle(SIGWINCH, onresize, SA_RESTART);
    handle(SIGPIPE, SIG_IGN);
}

}  // namespace

bool terminalenter(terminalfacts& facts, const keystringquery& keys) {
    if (entered) return true;
    if (!::isatty(input) || !::isatty(output)) return false;
    if (::tcgetattr(input, &found) != 0) return false;
    readterminalinfo(facts, keys, strings);
    if (wakepipe[0] < 0 && ::pipe2(wakepipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    installhandlers();
    take();
    return true;
}

void terminalleave() {
    if (!entered) return;
    entered = 0;
    if (const char* also = alsoleave) writeall(also, std::strlen(also));
    writeall(strings.leave, std::strlen(strings.leave));
    ::tcsetattr(input, TCSADRAIN, &found);
}

void terminalsuspend() {
    if (!entered || !suspendable) return;
    std::raise(SIGTSTP);
}

unsigned terminalevents() {
    unsigned events = pending.exchange(0);
    // Whoever stopped the process (Ctrl-Z, SIGTSTP, SIGSTOP), the shell may have changed the
    // terminal meanwhile: take it again.
    if (events & terminalresumed) {
        if (!entered) {
            take();
        } else {
            termios raw = rawmode(found);
            ::tcsetattr(input, TCSADRAIN, &raw);
        }
    }
    return events;
}

int terminalwakefd() { return wakepipe[0]; }

void terminalwoken() {
    char drain[64];
    while (wakepipe[0] >= 0 && ::read(wakepipe[0], drain, sizeof drain) > 0) {}
}

void terminalsize(int& cols, int& rows) {
    winsize ws{};
    if (::ioctl(output, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols = ws.ws_col;
        rows = ws.ws_row;
    } else {
        cols = 80;
        rows = 24;
    }
}

void terminalpixelsize(int& width, int& height) {
    winsize ws{};
    if (::ioctl(output, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
        width = ws.ws_xpixel;
        height = ws.ws_ypixel;
    } else {
        width = 0;
        height = 0;
    }
}

void terminalalsoleave(const char* bytes) { alsoleave = bytes; }

void terminalwrite(const char* data, std::size_t count) { writeall(data, count); }

}  // namespace pc
