#include "platform/display/window/windowmanager.h"

#include <SDL_syswm.h>
#ifdef WORDSHOW_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace pc {

namespace {

#ifdef WORDSHOW_X11
// Larger than most window managers' frames: a window a little too small for its screen does
// less harm than a frame cut off at the screen's edge.
constexpr windowframe guessedframe{8, 8, 40, 8};
constexpr int answer_ms = 250;  // how long a window manager is given to tell its frame

// The first item of a property of the root or a window, in format 32; false when it is not set.
bool firstitem(Display* dpy, Window w, const char* name, Atom type, unsigned long& value) {
    Atom property = XInternAtom(dpy, name, True);
    if (property == None) return false;
    Atom got = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(dpy, w, property, 0, 1, False, type, &got, &format, &items,
                                    &after, &data) == Success &&
                 data && items == 1 && format == 32;
    if (found) value = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return found;
}

bool supports(Display* dpy, const char* name) {
    Atom wanted = XInternAtom(dpy, name, True);
    Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", True);
    if (wanted == None || supported == None) return false;
    Atom got = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), supported, 0, 4096, False, XA_ATOM, &got,
                           &format, &items, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items && !found; ++i) found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

bool readframe(Display* dpy, Window w, windowframe& frame) {
    Atom property = XInternAtom(dpy, "_NET_FRAME_EXTENTS", True);
    if (property == None) return false;
    Atom got = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(dpy, w, property, 0, 4, False, XA_CARDINAL, &got, &format,
                                    &items, &after, &data) == Success &&
                 data && items == 4 && format == 32;
    if (found) {
        const long* v = reinterpret_cast<const long*>(data);  // 32-bit items come as longs
        frame = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    }
    if (data) XFree(data);
    return found;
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
    if (!x11info(window, info)) return true;
    // A running window manager names its check window on the root window.
    unsigned long check = 0;
    return firstitem(info.info.x11.display, DefaultRootWindow(info.info.x11.display),
                     "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, check);
#else
    (void)window;
    return true;
#endif
}

windowframe framearound(SDL_Window* window) {
#ifdef WORDSHOW_X11
    SDL_SysWMinfo info;
    if (!x11info(window, info) || !windowmanaged(window)) return {};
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
