#include "platform/display/window/windowmanager.h"

#include <SDL_syswm.h>
#ifdef WORDSHOW_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>
#endif

namespace pc {

namespace {

#ifdef WORDSHOW_X11
// Larger than most window managers' frames: a window a little too small for its screen does
// less harm than a frame cut off at the screen's edge.
constexpr windowframe guessedframe{8, 8, 40, 8};
// How long a window manager is given to tell its frame: the wait ends at its answer, and a
// busy machine may keep a manager from it for longer than a few frames.
constexpr int answer_ms = 1000;

// The items of a property of the root or a window in format 32, at most most of them, as Xlib
// hands them (longs); none when it is not set or not of type.
std::vector<long> items32(Display* dpy, Window w, const char* name, Atom type, long most) {
    std::vector<long> items;
    Atom property = XInternAtom(dpy, name, True);
    if (property == None) return items;
    Atom got = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, property, 0, most, False, type, &got, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        const long* v = reinterpret_cast<const long*>(data);
        items.assign(v, v + count);
    }
    if (data) XFree(data);
    return items;
}

// A running window manager names its check window on the root window, and the check window
// names itself. One that crashed leaves the root's property behind, naming a window that is
// gone (the error is let pass) or, later, one of another program.
bool managerruns(Display* dpy) {
    const Window root = DefaultRootWindow(dpy);
    const std::vector<long> check = items32(dpy, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return check.size() == 1 &&
           items32(dpy, Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1) == check;
}

bool supports(Display* dpy, const char* name) {
    Atom wanted = XInternAtom(dpy, name, True);
    if (wanted == None) return false;
    for (long atom : items32(dpy, DefaultRootWindow(dpy), "_NET_SUPPORTED", XA_ATOM, 4096)) {
        if (Atom(atom) == wanted) return true;
    }
    return false;
}

bool readframe(Display* dpy, Window w, windowframe& frame) {
    const std::vector<long> v = items32(dpy, w, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (v.size() != 4) return false;
    frame = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    return true;
}

bool x11info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

bool windowmanaged(SDL_Window* window) {
#ifdef WORDSHOW_X11
    SDL_SysWMinfo info;
    return !x11info(window, info) || managerruns(info.info.x11.display);
#else
    (void)window;
    return true;
#endif
}

windowframe framearound(SDL_Window* window) {
#ifdef WORDSHOW_X11
    SDL_SysWMinfo info;
    if (!x11info(window, info) || !managerruns(info.info.x11.display)) return {};
    Display* dpy = info.info.x11.display;
    Window w = info.info.x11.window;
    if (!supports(dpy, "_NET_REQUEST_FRAME_EXTENTS")) return guessedframe;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    ev.xclient.format = 32;
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    // The answer is a property on the window, set as the window manager gets to it.
    windowframe frame;
    for (Uint64 start = SDL_GetTicks64(); SDL_GetTicks64() - start < answer_ms; SDL_Delay(2)) {
        XSync(dpy, False);
        if (readframe(dpy, w, frame)) return frame;
    }
    return guessedframe;
#else
    (void)window;
    return {};
#endif
}

}  // namespace pc
