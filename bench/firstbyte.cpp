// First byte on a terminal: each program is started in turn on a pty of 100 x 30 (TERM
// xterm-256color, no desktop named) and timed from fork to the first byte it writes; then its
// shared libraries mapped at that moment are counted, and it is ended. Runs alternate between
// the programs, so a busy moment of the machine falls on all of them alike.
//   firstbyte <runs> <program>...
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

struct sample {
    double ms = -1;
    std::set<std::string> libraries;
};

std::set<std::string> mappedlibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> found;
    std::string line;
    while (std::getline(maps, line)) {
        std::string path = line.substr(line.find_last_of(' ') + 1);
        if (path.find(".so") != std::string::npos) found.insert(path);
    }
    return found;
}

bool exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

sample once(const char* program) {
    sample s;
    int master = -1;
    winsize size{30, 100, 0, 0};
    const auto start = clock_type::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return s;
    pollfd p{master, POLLIN, 0};
    char buf[65536];
    if (poll(&p, 1, 5000) > 0 && read(master, buf, sizeof buf) > 0) {
        s.ms = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
        s.libraries = mappedlibraries(pid);
    }
    kill(pid, SIGTERM);
    // The program restores the terminal as it ends: its output is read so it never blocks.
    bool gone = false;
    for (int i = 0; i < 400 && !(gone = exited(pid)); ++i) {
        if (poll(&p, 1, 5) > 0 && read(master, buf, sizeof buf) <= 0) usleep(5000);
    }
    if (!gone) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(master);
    return s;
}

double at(std::vector<double> v, double fraction) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(fraction * (v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: firstbyte <runs> <program>...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int programs = argc - 2;
    setenv("TERM", "xterm-256color", 1);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    std::vector<std::vector<double>> times(programs);
    std::vector<std::set<std::string>> libraries(programs);
    for (int r = 0; r < runs; ++r) {
        for (int i = 0; i < programs; ++i) {
            sample s = once(argv[2 + i]);
            if (s.ms < 0) continue;
            times[i].push_back(s.ms);
            libraries[i] = s.libraries;
        }
    }
    int status = 0;
    for (int i = 0; i < programs; ++i) {
        std::string name = argv[2 + i];
        name = name.substr(name.find_last_of('/') + 1);
        if (times[i].empty()) {
            std::printf("%-12s wrote nothing\n", name.c_str());
            status = 1;
            continue;
        }
        int sdl = 0;
        for (const std::string& l : libraries[i]) sdl += l.find("SDL") != std::string::npos;
        std::printf(
            "%-12s first byte %6.2f ms (quartiles %.2f, %.2f; min %.2f)   %zu shared libraries "
            "mapped, %d of SDL\n",
            name.c_str(), at(times[i], 0.5), at(times[i], 0.25), at(times[i], 0.75),
            at(times[i], 0), libraries[i].size(), sdl);
    }
    return status;
}
