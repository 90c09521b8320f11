/*
 * Gives a forked wordshow a pipe already full as its standard error, so that its first write there
 * blocks, and lets a test poll for that moment.
 */
#include "tests/robust/heldeditor.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/robust/runprogram.h"

namespace robust {

heldeditor startheld(const std::string& dir) {
    heldeditor h;
    int err[2];
    if (::pipe(err) != 0) return h;
    ::fcntl(err[1], F_SETFL, O_NONBLOCK);
    const std::string page(4096, 'x');
    while (::write(err[1], page.data(), page.size()) > 0) {}
    // Single bytes top up whatever room was too small for a whole page; non-blocking mode ends
    // both loops once nothing fits.
    while (::write(err[1], "x", 1) > 0) {}
    ::fcntl(err[1], F_SETFL, 0);
    const std::string program = bindir() + "/wordshow";
    h.pid = ::fork();
    if (h.pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::setenv("WORDSHOW_DISPLAY", "headless", 1);
        ::setenv("WORDSHOW_KEYS", "x F10 H a l f", 1);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Ignored signals stay ignored across exec, so an inherited SIG_IGN would keep them from
        // ending the program.
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(err[1]);
    h.errfd = err[0];
    return h;
}

bool writingstderr(pid_t pid) {
    const std::string call = readfile("/proc/" + std::to_string(pid) + "/syscall");
    // The space after 0x2 keeps handles such as 0x20 from matching.
    return call.rfind("1 0x2 ", 0) == 0;
}

bool eventually(const std::function<bool()>& done) {
    for (int waited_ms = 0; waited_ms < 30000; waited_ms += 10) {
        if (done()) return true;
        ::usleep(10000);
    }
    // Looks once more after the last sleep.
    return done();
}

}  // namespace robust
