// A private X server for the window's end-to-end tests: Xvfb on a display number of its own
// choosing, screenshots of the root window, the program's window found by its process, keys
// typed through xdotool and a close request as a window manager sends it.
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct xwindow {
    Window id = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

class xsession {
public:
    ~xsession() { stop(); }

    // Starts Xvfb with one 1280x1024 screen of 24 bits, its root black or (whiteroot) white,
    // and (twoscreens) a second screen of 800x600. False, with why, when it cannot.
    bool start(std::string& why, bool whiteroot = false, bool twoscreens = false);
    void stop();
    // The server ends by this signal, this session's own connection closed first.
    void endserver(int sig);
    const std::string& displayname() const { return display; }
    pid_t serverpid() const { return server; }

    // Pixels 0xRRGGBB of a stretch of the screen, row by row.
    std::vector<std::uint32_t> grab(int x, int y, int w, int h);
    // A window manager (openbox) on this display; false, with why, when it cannot run.
    bool startwindowmanager(std::string& why);
    void stopwindowmanager();
    // The window manager killed outright, as when it crashes: its root window properties stay,
    // naming a check window that is no more.
    void killwindowmanager();
    // The mapped window of this process (under a window manager's frame or not) on a screen,
    // its place in that screen's root coordinates; id 0 when there is none.
    xwindow findwindow(pid_t pid, int screen = 0);
    // Whether the pointer's cursor, as the server shows it now, has a pixel one can see.
    bool pointervisible();
    void focus(const xwindow& w);
    // The window's title as the window manager would show it.
    std::string title(const xwindow& w);
    // A property of 32-bit numbers (CARDINAL) of a window, or of the first screen's root window
    // for id 0; empty when it is not set.
    std::vector<long> cardinals(Window id, const char* name);
    // WM_DELETE_WINDOW, as the close button of a window manager sends it.
    void requestclose(const xwindow& w);
    // xdotool with these arguments on this display; true when it ran and succeeded.
    bool xdotool(const std::vector<std::string>& args);

private:
    xwindow findunder(Window parent, Window root, pid_t pid, int depth);

    pid_t server = -1;
    pid_t manager = -1;
    bool whiteroot = false;
    Display* dpy = nullptr;
    std::string display;
};

// Runs a program (a path, or a name looked for on PATH) in a directory with extra environment
// and these arguments, standard input from /dev/null and standard output and error into files
// in that directory.
pid_t spawn(const std::string& program, const std::string& dir, const std::vector<std::string>& env,
            const std::vector<std::string>& args = {});
// Waits up to timeout_ms for the child; its exit status, or -1 when it is still running (it is
// then killed) or died of a signal.
int waitexit(pid_t pid, int timeout_ms);
// True when this program can be found on PATH.
bool onpath(const char* program);
// The processor time, user and system, a process has used so far in seconds; -1 when it is gone.
double cpuseconds(pid_t pid);
