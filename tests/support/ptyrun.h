// A built program on a terminal of its own: a pty of 100 x 30 cells, the program started in a
// folder with extra environment, its output read until it shows what the caller waits for or
// the time runs out (the wait may also look at the process itself). What its process has mapped
// is read at that moment, either way; the program is then ended (SIGTERM, SIGKILL when it
// lingers) and reaped.
#pragma once
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

struct ptyrun {
    std::string output;  // all the program wrote until then
    std::string maps;    // its /proc/PID/maps then
    bool seen = false;   // what was waited for came
};

inline ptyrun runonpty(const std::string& program, const std::string& dir,
                       const std::vector<std::string>& env,
                       const std::function<bool(const std::string& output, pid_t pid)>& until,
                       int wait_ms) {
    ptyrun r;
    int master = -1;
    winsize size{30, 100, 0, 0};
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    char buf[4096];
    while (!(r.seen = until(r.output, pid)) && std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        r.output.append(buf, static_cast<std::size_t>(n));
    }
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    r.maps.assign(std::istreambuf_iterator<char>(maps), {});
    kill(pid, SIGTERM);
    // It gives the terminal back as it ends: that output is read, so it never blocks.
    bool gone = false;
    for (int i = 0; i < 500 && !(gone = waitpid(pid, nullptr, WNOHANG) == pid); ++i) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 10) > 0 && read(master, buf, sizeof buf) <= 0) usleep(10000);
    }
    if (!gone) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(master);
    return r;
}

inline ptyrun runonpty(const std::string& program, const std::string& dir,
                       const std::vector<std::string>& env,
                       const std::function<bool(const std::string& output)>& until, int wait_ms) {
    return runonpty(
        program, dir, env, [&](const std::string& output, pid_t) { return until(output); },
        wait_ms);
}
