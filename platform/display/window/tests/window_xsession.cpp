/*
 * Drives a private Xvfb server and the programs shown on it. start() forks the server, learns its
 * display number through a pipe and opens the one Xlib connection that the window searches,
 * screenshots, property reads and close requests share, so it must have succeeded before any of
 * them is called. Key presses take another way: xdotool runs as a child with DISPLAY set to that
 * server. The free functions at the end start child processes and wait for them with a time limit,
 * and the Wayland session uses waitexit() and onpath() as well.
 */
#include "platform/display/window/tests/window_xsession.h"

#include "tests/support/idle.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Replaces Xlib's default handler, which would end the test process. A request that fails then
// shows only in the return value of the call that made it.
int xerrors(Display*, XErrorEvent*) {
    return 0;  // a window that went away between listing and asking is no failure here
}

void sleepms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

bool onpath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= p.size()) {
        // With "/usr/bin:/bin" the first round takes positions 0 to 7 and finds the colon at 8;
        // the second starts at 9, finds no colon and is the last.
        std::size_t end = p.find(':', start);
        std::string dir =
            p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

bool xsession::start(std::string& why, bool white, bool twoscreens) {
    whiteroot = white;
    if (!onpath("Xvfb") || !onpath("xdotool")) {
        why = "Xvfb or xdotool is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    server = fork();
    if (server == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // The pipe's write end stays open across execvp under the same number, so Xvfb can be told
        // it as text. It chooses a free display itself and writes the number there, ended by a
        // newline.
        std::string fd = std::to_string(fds[1]);
        std::vector<const char*> argv{"Xvfb",    "-displayfd", fd.c_str(),
                                      "-screen", "0",          "1280x1024x24"};
        // The optional screen goes in before the common tail, since the closing nullptr has to
        // stay the last argument.
        if (twoscreens) argv.insert(argv.end(), {"-screen", "1", "800x600x24"});
        argv.insert(argv.end(),
                    {"-nolisten", "tcp", "-noreset", whiteroot ? "-wr" : "-br", nullptr});
        execvp("Xvfb", const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    // The parent must give up its own write end: only then does the read below meet the end of the
    // file, and stop waiting, when Xvfb dies without writing a number.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits in slices of 200 ms so that the deadline is looked at even when nothing arrives.
        // The bytes "99" and a newline give display ":99".
        if (poll(&p, 1, 200) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
    }
    close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not start";
        stop();
        return false;
    }
    display = ":" + number;
    dpy = XOpenDisplay(display.c_str());
    if (!dpy) {
        why = "cannot open " + display;
        stop();
        return false;
    }
    // The handler belongs to the whole process, not to this connection, and stop() leaves it in
    // place.
    XSetErrorHandler(xerrors);
    return true;
}

// Works without a running manager too, and then only clears the properties. The manager is reaped
// first so that it cannot set them again, and a later startwindowmanager() depends on the
// clearing: a check property left over would look like a manager already up.
void xsession::stopwindowmanager() {
    if (manager > 0) {
        kill(manager, SIGTERM);
        waitpid(manager, nullptr, 0);
    }
    manager = -1;
    // openbox leaves its root window properties behind: without them the next case has no
    // window manager, as on a server that never ran one.
    if (dpy)
        for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WORKAREA"})
            XDeleteProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, name, False));
    // Xlib only queues the deletions; the sync has the server carry them out before the caller
    // starts another program.
    if (dpy) XSync(dpy, False);
}

void xsession::killwindowmanager() {
    if (manager > 0) {
        kill(manager, SIGKILL);
        waitpid(manager, nullptr, 0);
    }
    manager = -1;
    if (dpy) XSync(dpy, False);
}

// Goes from the outside in: the manager first, since clearing its properties needs the connection,
// then the connection, then the server. Each member is reset, so a repeated call does nothing.
void xsession::stop() {
    stopwindowmanager();
    if (dpy) XCloseDisplay(dpy);
    dpy = nullptr;
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    server = -1;
}

// Same order as stop(), with the signal left to the caller. The session is empty afterwards, so
// the destructor has nothing left to end.
void xsession::endserver(int sig) {
    stopwindowmanager();
    if (dpy) XCloseDisplay(dpy);  // Xlib would end this process on a broken connection
    dpy = nullptr;
    if (server > 0) {
        kill(server, sig);
        waitpid(server, nullptr, 0);
    }
    server = -1;
}

bool xsession::pointervisible() {
    XFixesCursorImage* image = XFixesGetCursorImage(dpy);
    if (!image) return false;
    bool seen = false;
    // A cursor can be set and still be wholly transparent, so the pixels decide: 0x01000000 counts
    // as seen, 0x00FFFFFF does not. The first visible pixel ends the search.
    for (std::size_t i = 0; i < std::size_t(image->width) * image->height && !seen; ++i)
        seen = (image->pixels[i] >> 24) != 0;  // ARGB: any alpha at all
    XFree(image);
    return seen;
}

std::vector<std::uint32_t> xsession::grab(int x, int y, int w, int h) {
    std::vector<std::uint32_t> out;
    // The rectangle must lie within the first screen: X refuses one that reaches past the root
    // window, and the caller then gets an empty vector.
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, w, h, AllPlanes, ZPixmap);
    if (!img) return out;
    out.reserve(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            out.push_back(static_cast<std::uint32_t>(XGetPixel(img, col, row)) & 0xFFFFFF);
    XDestroyImage(img);
    return out;
}

// Under a window manager the program's window is a child of the manager's frame, so the
// search goes a few levels down and the place is given in root coordinates.
xwindow xsession::findunder(Window parentwindow, Window rootwindow, pid_t pid, int depth) {
    xwindow found;
    Atom pidatom = XInternAtom(dpy, "_NET_WM_PID", False);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // The window may have gone since its parent listed it; that branch of the search then simply
    // finds nothing.
    if (!XQueryTree(dpy, parentwindow, &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count && !found.id; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, children[i], pidatom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1) {
            long owner = *reinterpret_cast<long*>(data);
            XWindowAttributes a;
            Window child;
            int x = 0, y = 0;
            // IsViewable also asks that every ancestor is mapped. A window's own x and y are
            // relative to its parent, so its corner 0,0 is translated to the root instead: a
            // window at 1,20 in a frame at 100,50 is found at 101,70. The size leaves out the
            // border and frame.
            if (owner == pid && XGetWindowAttributes(dpy, children[i], &a) &&
                a.map_state == IsViewable &&
                XTranslateCoordinates(dpy, children[i], rootwindow, 0, 0, &x, &y, &child))
                found = {children[i], x, y, a.width, a.height};
        }
        // Freed apart from the match above, because Xlib can hand back memory even when the
        // property is missing or empty.
        if (data) XFree(data);
        if (!found.id && depth > 0) found = findunder(children[i], rootwindow, pid, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

xwindow xsession::findwindow(pid_t pid, int screen) {
    if (screen < 0 || screen >= ScreenCount(dpy)) return {};
    // Depth 2 searches three levels: the root's children, their children and one level below
    // those.
    return findunder(RootWindow(dpy, screen), RootWindow(dpy, screen), pid, 2);
}

bool xsession::startwindowmanager(std::string& why) {
    if (!onpath("openbox")) {
        why = "openbox is not installed";
        return false;
    }
    manager = fork();
    if (manager == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("openbox", "openbox", "--config-file", "/dev/null", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Running once it names its check window on the root.
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    // 200 tries with pauses of 25 ms give openbox about 5 s. When that runs out the pid is kept,
    // so stopwindowmanager() or stop() still ends the child.
    for (int i = 0; i < 200; ++i) {
        Atom type;
        int format;
        unsigned long items = 0, after;
        unsigned char* data = nullptr;
        bool up = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW,
                                     &type, &format, &items, &after, &data) == Success &&
                  data && items == 1;
        if (data) XFree(data);
        if (up) return true;
        sleepms(25);
    }
    why = "openbox did not start";
    return false;
}

void xsession::focus(const xwindow& w) {
    // The sync that follows matters to callers that type next: xdotool has a connection of its
    // own, and its keys could otherwise overtake the change of focus.
    XSetInputFocus(dpy, w.id, RevertToParent, CurrentTime);
    XSync(dpy, False);
}

std::string xsession::title(const xwindow& w) {
    char* name = nullptr;
    std::string t;
    if (XFetchName(dpy, w.id, &name) && name) t = name;
    if (name) XFree(name);
    return t;
}

std::vector<long> xsession::cardinals(Window id, const char* name) {
    std::vector<long> values;
    Atom type;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4 MiB is read. A property of another type comes
    // back with no items and gives an empty vector, just as a missing one does.
    if (XGetWindowProperty(dpy, id ? id : DefaultRootWindow(dpy), XInternAtom(dpy, name, False), 0,
                           1 << 20, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && format == 32) {
        const long* v = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as longs
        values.assign(v, v + items);
    }
    if (data) XFree(data);
    return values;
}

void xsession::requestclose(const xwindow& w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w.id;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events that client has selected.
    XSendEvent(dpy, w.id, False, NoEventMask, &ev);
    XSync(dpy, False);
}

bool xsession::xdotool(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>("xdotool"));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp("xdotool", argv.data());
        _exit(127);
    }
    // Waiting for the end means the input has been sent when this returns. A run killed after 10 s
    // counts as failed.
    return waitexit(pid, 10000) == 0;
}

// Returns without waiting, so the caller has to reap the child, for instance with waitexit(). A
// folder that cannot be entered shows there as status 126, a program that cannot be run as 127.
pid_t spawn(const std::string& program, const std::string& dir, const std::vector<std::string>& env,
            const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        // Must come before the files are opened, since their names are relative. A relative
        // program path is looked up from this directory as well.
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        int in = open("/dev/null", O_RDONLY);
        int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

double cpuseconds(pid_t pid) {
    long long ticks = processorticks(pid);
    // Ticks become seconds by the system's clock rate: 250 ticks at 100 a second are 2.5.
    return ticks < 0 ? -1 : static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Asks before it looks at the clock, so a child that has already ended gives its status even with
// a timeout of 0. The child is reaped on return and its pid must not be used again; a second call
// gives -1. Real exit statuses run from 0 to 255, so -1 cannot be mistaken for one.
int waitexit(pid_t pid, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this wait may block: it only collects the child, which
            // would otherwise stay as a zombie.
            waitpid(pid, nullptr, 0);
            return -1;
        }
        sleepms(10);
    }
}
