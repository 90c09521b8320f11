/*
 * Asks the window system beneath SDL about the window, through the handles SDL_GetWindowWMInfo
 * gives. The checks are compiled in only for the desktops the build names and otherwise answer
 * false. watchwindow must run before destroyedunder can answer true, since it stores the one X
 * window id that events are compared with.
 */
#include "platform/display/window/desktoplink.h"

#include <SDL_syswm.h>
#ifdef WORDSHOW_X11
#include <X11/Xlib.h>
#endif
#ifdef WORDSHOW_WAYLAND
#include <wayland-client-core.h>
#endif

namespace pc {

namespace {

#ifdef WORDSHOW_X11
Window watched = 0;
#endif

bool wminfo(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL fills info only for a caller that states its version, so this comes before the query.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info);
}

}  // namespace

bool desktopdisconnected(SDL_Window* window) {
#ifdef WORDSHOW_WAYLAND
    SDL_SysWMinfo info;
    if (wminfo(window, info) && info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.display)
        return wl_display_get_error(info.info.wl.display) != 0;
#else
    (void)window;
#endif
    return false;
}

void watchwindow(SDL_Window* window) {
#ifdef WORDSHOW_X11
    SDL_SysWMinfo info;
    watched = wminfo(window, info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
    if (watched) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

bool destroyedunder(const SDL_Event& ev) {
#ifdef WORDSHOW_X11
    if (ev.type != SDL_SYSWMEVENT || !ev.syswm.msg || ev.syswm.msg->subsystem != SDL_SYSWM_X11 ||
        !watched)
        return false;
    const XEvent& x = ev.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == watched;
#else
    (void)ev;
    return false;
#endif
}

}  // namespace pc
