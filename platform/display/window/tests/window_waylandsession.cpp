/*
 * Runs a throwaway sway desktop and takes screenshots of it. start() makes a runtime folder,
 * writes sway's settings there, forks the server and then polls until a socket has appeared in the
 * folder and a grab through it brings pixels back. Each grab runs grim as a child, with the
 * environment that clientenv() builds from the folder and the socket name, and decodes the PPM
 * file it leaves. The folder path, socket name and server pid are the shared state: start() sets
 * them and stop() resets them, also after a failed start.
 */
#include "platform/display/window/tests/window_waylandsession.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/display/window/tests/window_xsession.h"

namespace {

// Serves as both the user id and the group id when root hands over the folder and drops its
// rights.
constexpr uid_t nobody = 65534;

// The first socket in dir whose name starts with prefix; empty when none.
std::string findsocket(const std::string& dir, const std::string& prefix) {
    std::string found;
    DIR* d = opendir(dir.c_str());
    if (!d) return found;
    struct stat st;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // The name alone is not enough: a Wayland server also keeps a lock file such as
        // wayland-1.lock beside wayland-1, and only the second is a socket.
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            stat((dir + "/" + name).c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
            found = name;
            break;
        }
    }
    closedir(d);
    return found;
}

// The program with these arguments and settings, standard output into out; its exit status, or
// -1 when it did not end within 10 s.
int run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::string& out) {
    pid_t pid = fork();
    if (pid == 0) {
        // putenv keeps the pointer it is given, so the loop must go by reference: a copy of the
        // string would be gone before execvp reads the environment.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        int in = open("/dev/null", O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(o < 0 ? err : o, 1);
        dup2(err, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit leaves the parent's exit handlers and its
        // unflushed output, both copied by fork, alone.
        _exit(127);
    }
    return pid < 0 ? -1 : waitexit(pid, 10000);
}

// A binary PPM (P6, maxval 255) as 0xRRGGBB pixels.
std::vector<std::uint32_t> readppm(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
    // pixel bytes that happen to look like blanks.
    in.get();
    std::vector<std::uint32_t> pixels;
    if (!in || magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return pixels;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = static_cast<std::size_t>(width) * height;
    // A cut-off picture counts as none at all, while bytes beyond the last pixel are ignored.
    if (bytes.size() < count * 3) return pixels;
    pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Goes through unsigned char because a plain char of 0xFF may be -1 and would fill the
        // upper bits too. Bytes 12, 34 and 56 (hex) become 0x123456.
        auto b = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 3 + k]));
        };
        pixels[i] = b(0) << 16 | b(1) << 8 | b(2);
    }
    return pixels;
}

}  // namespace

bool waylandsession::start(std::string& why) {
    if (!onpath("sway") || !onpath("grim")) {
        why = "sway or grim is not installed";
        return false;
    }
    char tmpl[] = "/tmp/waylandtestXXXXXX";  // made 0700
    if (!mkdtemp(tmpl)) {
        why = "no runtime folder";
        return false;
    }
    runtime = tmpl;
    {
        std::ofstream config(runtime + "/config");
        config << "output HEADLESS-1 mode 1280x960 scale 2\n"
                  "xwayland disable\n"
                  "default_border none\n";
    }
    bool root = geteuid() == 0;
    // The folder is open to its owner alone, so sway, running as nobody, could not make its socket
    // there while root owned it.
    if (root && chown(runtime.c_str(), nobody, nobody) != 0) {
        why = "cannot hand the runtime folder to nobody";
        stop();
        return false;
    }
    int log = open((runtime + "/sway.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    server = fork();
    if (server == 0) {
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(log < 0 ? devnull : log, 2);
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (root && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(126);
        // Set after the change of user, which clears it: the desktop ends with the test.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("HOME", runtime.c_str(), 1);
        setenv("WLR_BACKENDS", "headless", 1);
        setenv("WLR_RENDERER", "pixman", 1);
        setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::string config = runtime + "/config";
        execlp("sway", "sway", "-c", config.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (log >= 0) close(log);
    // Up once grim finds its output; a desktop that ended or never answers is not up.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // This waitpid has already reaped the child, so the pid is forgotten at once: stop() must
        // not signal a number the system may have given to another process.
        if (waitpid(server, nullptr, WNOHANG) == server) {
            server = -1;
            break;
        }
        socket = findsocket(runtime, "wayland-");
        int w = 0, h = 0;
        if (!socket.empty() && !grab(w, h).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream in(runtime + "/sway.log");
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the last 600 characters are kept: a log of 1000 is cut from position 400. It has to be
    // read before stop(), which deletes the folder with the log in it.
    why = "sway did not start: " + said.substr(said.size() > 600 ? said.size() - 600 : 0);
    stop();
    return false;
}

void waylandsession::stop() {
    // The test also keeps kill from being called with -1, which would signal every process it may
    // reach. A second stop(), as from the destructor, finds nothing to do.
    if (server > 0) {
        kill(server, SIGTERM);
        waitexit(server, 5000);  // killed when it does not end
    }
    server = -1;
    if (!runtime.empty()) {
        // With an error code remove_all does not throw on a file system error, which matters
        // because the destructor comes through here.
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
    }
    runtime.clear();
    socket.clear();
}

std::vector<std::string> waylandsession::clientenv() const {
    return {"XDG_RUNTIME_DIR=" + runtime, "WAYLAND_DISPLAY=" + socket, "SDL_VIDEODRIVER=wayland"};
}

// start() calls this before the desktop is up, so failure is an ordinary answer: width and height
// may then be unchanged, and the empty vector is what tells.
std::vector<std::uint32_t> waylandsession::grab(int& width, int& height) {
    std::string shot = runtime + "/shot.ppm";
    std::vector<std::uint32_t> pixels;
    if (run({"grim", "-t", "ppm", shot}, clientenv(), "/dev/null") == 0)
        pixels = readppm(shot, width, height);
    // Removed whether or not grim succeeded, so that no later grab can read an old picture.
    unlink(shot.c_str());
    return pixels;
}
