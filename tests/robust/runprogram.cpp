/*
 * Forks a child with redirected standard streams, watches it from a single loop and reports how it
 * ended. The pipes are opened before the fork, the child wires them up and execs the program, and
 * the loop enforces the time limits, drains the pipes and reaps the child. The directory classes
 * give tests a place to work and clean up in their destructors.
 */
#include "tests/robust/runprogram.h"
#include "tests/support/builtprograms.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace robust {

namespace fs = std::filesystem;

std::string bindir() { return builtprograms(); }

namespace {

using clock = std::chrono::steady_clock;

[[noreturn]] void childstart(const runoptions& o, const std::string& path, int outfd, int errfd) {
    if (::chdir(o.dir.c_str()) != 0) ::_exit(126);
    // putenv keeps the pointer rather than a copy; the strings belong to o, which lives until the
    // exec.
    for (const std::string& e : o.env) ::putenv(const_cast<char*>(e.c_str()));
    // An ignored signal stays ignored across exec, so a write past the limit fails with EFBIG
    // instead of killing the program.
    if (o.filesizelimit >= 0) {
        rlimit limit{rlim_t(o.filesizelimit), rlim_t(o.filesizelimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
    }
    int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    if (outfd < 0)
        ::close(STDOUT_FILENO);
    else
        ::dup2(outfd, STDOUT_FILENO);
    ::dup2(errfd, STDERR_FILENO);
    ::signal(SIGPIPE, SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : o.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

runresult run(const runoptions& o) {
    const std::string path = o.program.rfind("/", 0) == 0 ? o.program : bindir() + "/" + o.program;
    int outpipe[2] = {-1, -1}, errpipe[2];
    if (::pipe2(errpipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    int childout = -1;
    switch (o.stdoutto) {
    case output::captured:
    case output::readeronebyte:
    case output::readergone:
        if (::pipe2(outpipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        childout = outpipe[1];
        // With the read end closed before the fork, no process holds a reader, so a write to
        // standard output raises SIGPIPE.
        if (o.stdoutto == output::readergone) {
            ::close(outpipe[0]);
            outpipe[0] = -1;
        }
        break;
    case output::full: childout = ::open("/dev/full", O_WRONLY | O_CLOEXEC); break;
    case output::closed: break;
    }

    const clock::time_point start = clock::now();
    pid_t child = ::fork();
    if (child == 0) childstart(o, path, childout, errpipe[1]);
    // The parent must drop its write ends, or the pipes would never report end of file and the
    // loop would never reach wait4.
    if (childout >= 0) ::close(childout);
    ::close(errpipe[1]);

    runresult r;
    int outfd = outpipe[0], errfd = errpipe[0];
    bool killed = false;
    int status = 0;
    rusage usage{};
    for (;;) {
        const long elapsed_us =
            std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start).count();
        if (!killed && o.killafter_us >= 0 && elapsed_us >= o.killafter_us) {
            ::kill(child, SIGKILL);
            killed = true;
        }
        if (!killed && elapsed_us >= o.timeout_ms * 1000) {
            ::kill(child, SIGKILL);
            killed = r.timedout = true;
        }
        // Both pipes are done, but the child may still run; going back to the top keeps the limits
        // in force until it is reaped.
        if (outfd < 0 && errfd < 0) {
            if (::wait4(child, &status, WNOHANG, &usage) == child) break;
            ::usleep(1000);
            continue;
        }
        pollfd fds[2] = {{outfd, POLLIN, 0}, {errfd, POLLIN, 0}};
        // A pending planned kill polls without sleeping, for microsecond timing; otherwise a wait
        // ends after 20 ms so that the time limit is looked at again.
        const int wait_ms = o.killafter_us >= 0 && !killed ? 0 : 20;
        ::poll(fds, 2, wait_ms);
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const bool onebyte = i == 0 && o.stdoutto == output::readeronebyte;
            ssize_t n = ::read(fds[i].fd, buffer, onebyte ? 1 : sizeof buffer);
            if (n > 0) (i == 0 ? r.out : r.err).append(buffer, std::size_t(n));
            if (n <= 0 || onebyte) {
                ::close(fds[i].fd);
                (i == 0 ? outfd : errfd) = -1;
            }
        }
    }
    if (outfd >= 0) ::close(outfd);
    if (errfd >= 0) ::close(errfd);
    // A child ended by SIGKILL, signal 9, gives 137.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.maxrss_kb = usage.ru_maxrss;
    return r;
}

scratchdir::scratchdir() {
    std::string pattern = (fs::temp_directory_path() / "wordshow-robust-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

scratchdir::~scratchdir() {
    std::error_code ignored;
    // A directory stripped of its owner's rights could not be emptied; errors are dropped because
    // a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

plainfsdir::plainfsdir(const std::string& options) : at_(dir_ / "view") {
    const std::string from = dir_ / "files";
    fs::create_directory(from);
    fs::create_directory(at_);
    const std::string command =
        "bindfs --no-allow-other " + options + " '" + from + "' '" + at_ + "' >/dev/null 2>&1";
    mounted_ = std::system(command.c_str()) == 0;
}

plainfsdir::~plainfsdir() {
    // This body runs before dir_ is destroyed, so the view is detached before the tree holding it
    // is removed.
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writefile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string record(const std::string& word, int shadow, int foreground) {
    // The field is always 17 bytes: "Sky" becomes its letters, a zero, twelve blanks and the last
    // zero. A word of 16 bytes loses the first zero to the resize and keeps the last.
    std::string field = word.substr(0, 16);
    field += '\0';
    field.resize(16, ' ');
    field += '\0';
    auto colour = [](int c) {
        std::string t = std::to_string(c);
        t.resize(3, '\0');
        return t;
    };
    return field + colour(shadow) + colour(foreground);
}

}  // namespace robust
