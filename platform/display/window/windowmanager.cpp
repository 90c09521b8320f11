#include "platform/display/window/windowmanager.h"

#include <SDL_syswm.h>
#ifdef WORDSHOW_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace pc {

bool windowmanaged(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
#ifdef WORDSHOW_X11
    // A running window manager names its check window on the root window.
    Display* dpy = info.info.x11.display;
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW,
                                    &type, &format, &items, &after, &data) == Success &&
                 data && items == 1;
    if (data) XFree(data);
    return found;
#else
    return true;
#endif
}

}  // namespace pc
