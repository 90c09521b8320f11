#include "platform/display/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/desktop/desktopgone.h"
#include "platform/display/window/desktoplink.h"
#include "platform/display/window/icon.h"
#include "platform/display/window/keys.h"
#include "platform/display/window/palette.h"
#include "platform/display/window/picture.h"
#include "platform/display/window/place.h"
#include "platform/display/window/presenter.h"
#include "platform/display/window/scale.h"
#include "platform/display/window/text.h"
#include "platform/display/window/windowmanager.h"
#ifdef WORDSHOW_X11
#include "platform/display/desktop/xerrors.h"
#endif
#include "platform/dos/programend.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/options/environment.h"

namespace pc {

namespace {

constexpr std::uint64_t notice_ms = 2000;  // how long the title tells of a new scaling
constexpr std::uint64_t pointer_ms =
    1500;  // how long the pointer stays over the full screen unmoved

// The desktop the window would go to, as the user's settings name it.
void describedisplay(char* out, std::size_t room) {
    const char* x = envsetting("DISPLAY");
    const char* wl = envsetting("WAYLAND_DISPLAY");
    if (x && wl)
        std::snprintf(out, room, "DISPLAY=%s, WAYLAND_DISPLAY=%s", x, wl);
    else if (x)
        std::snprintf(out, room, "DISPLAY=%s", x);
    else if (wl)
        std::snprintf(out, room, "WAYLAND_DISPLAY=%s", wl);
    else
        std::snprintf(out, room, "neither DISPLAY nor WAYLAND_DISPLAY is set");
}

// The desktop the window is on, by the video system that opened it.
void describeconnection(const char* driver, char* out, std::size_t room) {
    const char* x = envsetting("DISPLAY");
    const char* wl = envsetting("WAYLAND_DISPLAY");
    if (std::strcmp(driver, "x11") == 0 && x)
        std::snprintf(out, room, "DISPLAY=%s", x);
    else if (std::strcmp(driver, "wayland") == 0 && wl)
        std::snprintf(out, room, "WAYLAND_DISPLAY=%s", wl);
    else
        describedisplay(out, room);
}

// The window, and every SDL object and setting it holds, owned by the one window display.
class windowfrontend final : public frontend {
public:
    bool start() override;
    void stop() override;
    bool paced() const override { return true; }
    void refresh() override;
    void pollkeys() override;
    void waitkeys() override;

    bool startvideo();
    [[noreturn]] void lost(const char* why);

private:
    void release();
    void placefirst();
    void fail(const char* why);
    void takeevents();
    void handle(const SDL_Event& ev);
    void deliver(keystroke k);
    void togglefullscreen();
    void notice(const char* title);
    void tick();
    void updatepicture();
    void show();
    void showpointer(bool shown);
    std::uint64_t now() const { return SDL_GetTicks64() - startms; }
    [[noreturn]] void closeprogram();

    bool videostarted = false;
    SDL_Window* window = nullptr;
    presenter screen;
    char whynot[384] = "";  // why the window could not open, told once the program has ended

    machinepicture picture;   // the machine's screen as the window has it
    area changed;             // of the picture, not yet shown
    bool everything = false;  // the whole window needs drawing again

    scaling scale = scaling::sharp;
    bool fullscreen = false;
    bool placedbyhand = false;    // full screen without a window manager: size and place set here
    SDL_Rect before{};            // the window's size and place before full screen
    std::uint64_t titleback = 0;  // when the title's notice ends; 0: none shown
    bool dropnexttext = false;    // the text input of a key press already taken as a key
    bool closerequested = false;
    bool gone = false;               // the desktop's connection is lost: no SDL call may touch it
    bool destroyed = false;          // another program destroyed the window: nothing to draw in
    bool releasing = false;          // giving the window and SDL back
    char driver[16] = "";            // the video system that opened the desktop
    std::uint64_t pointermoved = 0;  // when the pointer last moved, or full screen began
    bool pointerhidden = false;
    std::uint64_t startms = 0;
};

void lostx();

// Only a desktop's video system will do: SDL would otherwise settle for drawing off screen,
// which shows nobody anything. A video driver the user names is taken as given.
bool windowfrontend::startvideo() {
    if (videostarted) return true;
    if (!envsetting("SDL_VIDEODRIVER")) {
        const bool x = envsetting("DISPLAY"), wl = envsetting("WAYLAND_DISPLAY");
        const char* drivers = x && wl ? "x11,wayland" : x ? "x11" : wl ? "wayland" : nullptr;
        if (!drivers) {
            fail("no desktop to open it on");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    // Signals are the platform's business; SDL would turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef WORDSHOW_X11
    letxerrorspass();
    // Before SDL's start, which itself talks to the X server at length.
    onxconnectionlost(lostx);
    // SDL lists the first screen's outputs first whichever screen DISPLAY names, and opens the
    // window on the first it lists; without that list it sees the named screen alone.
    if (xscreennamed(std::getenv("DISPLAY")) != 0 && !envsetting("SDL_VIDEO_X11_XRANDR"))
        SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
#endif
    videostarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videostarted) {
        fail(SDL_GetError());
        return false;
    }
    const char* video = SDL_GetCurrentVideoDriver();
    std::snprintf(driver, sizeof driver, "%s", video ? video : "");
    return true;
}

void windowfrontend::fail(const char* why) {
    char where[160];
    describedisplay(where, sizeof where);
    std::snprintf(whynot, sizeof whynot, "%s: no window (%s): %s\n", program_invocation_short_name,
                  where, why && *why ? why : "unknown reason");
}

bool windowfrontend::start() {
    if (window) return true;
    whynot[0] = 0;
    if (!startvideo()) return false;
    window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, picturewidth, pictureheight,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window || !screen.open(window)) {
        const char* why = SDL_GetError();
        fail(why && *why ? why
             : window    ? "nothing can draw in the window"
                         : "the desktop made no window");
        release();
        return false;
    }
    SDL_SetWindowMinimumSize(window, picturewidth / 4, pictureheight / 4);
    seticon(window);
    placefirst();
    watchwindow(window);
    destroyed = false;
    SDL_StartTextInput();
    startms = SDL_GetTicks64();
    picture.forget();
    updatepicture();
    show();
    return true;
}

// The first window, with the frame its window manager puts around it, as large as fits within
// the work area (the display less what panels keep) and centred there; then shown.
void windowfrontend::placefirst() {
    int at = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable{0, 0, picturewidth, pictureheight};
    if (SDL_GetDisplayUsableBounds(at < 0 ? 0 : at, &usable) != 0)
        usable = {0, 0, picturewidth, pictureheight};
    windowframe f = framearound(window);
    windowsize size = startsize(usable.w - f.left - f.right, usable.h - f.top - f.bottom);
    SDL_SetWindowSize(window, size.w, size.h);
    // Placed by its frame's corner, as a window manager takes a new window's place.
    SDL_SetWindowPosition(window, usable.x + (usable.w - size.w - f.left - f.right) / 2,
                          usable.y + (usable.h - size.h - f.top - f.bottom) / 2);
    SDL_ShowWindow(window);
}

// A window another program destroyed is left as it is too, with SDL itself: SDL would first
// wait for the window manager to unmap it, which never comes for a window that is no more.
// The program is ending, and its end gives everything back.
void windowfrontend::release() {
    if (gone || destroyed) {
        screen.abandon();
        window = nullptr;
        videostarted = false;
        return;
    }
    releasing = true;
    screen.close();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    // SDL_Quit rather than the video subsystem alone: it also lets go of the desktop bus.
    // Cleared first: an exit from within SDL's own shutdown must not quit it twice.
    if (videostarted) {
        videostarted = false;
        SDL_Quit();
    }
    releasing = false;
}

// The desktop's connection is gone, found inside an SDL call: the program ends with status 1,
// its files as ESC would leave them (dosexit), and the window's SDL objects are left alone,
// since giving them back would only talk to the dead connection again.
// Said here, not at stop: the window may not be attached yet, or be stopping already, when
// the connection breaks; in the latter case the program is already ending and only its status
// remains to be given.
void windowfrontend::lost(const char* why) {
    gone = true;
    char where[160], line[384];
    describeconnection(driver, where, sizeof where);
    std::snprintf(line, sizeof line, "%s: the window's desktop went away (%s): %s\n",
                  program_invocation_short_name, where, why);
    whynot[0] = 0;
    enddesktopgone(line, releasing);
}

// The reason comes after whatever the program said of the missing graphics hardware.
void windowfrontend::stop() {
    release();
    if (whynot[0]) {
        std::fflush(stdout);
        std::fputs(whynot, stderr);
        whynot[0] = 0;
    }
}
// Brings the picture up to the machine's screen, gathering what changed.
void windowfrontend::updatepicture() {
    if (picture.update(now(), changed)) everything = true;
}

void windowfrontend::show() {
    if (destroyed || (changed.empty() && !everything)) return;
    screen.show(picture.pixels.data(), picture.width, picture.height, changed, everything, scale);
    changed = {};
    everything = false;
}

void windowfrontend::deliver(keystroke k) { pushkey(k); }

void windowfrontend::handle(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT:
        // SDL tells of a compositor that went away as a request to quit.
        if (desktopdisconnected(window)) lost("the connection to the compositor broke");
        closerequested = true;
        break;
    case SDL_SYSWMEVENT:
        if (destroyedunder(ev)) {
            destroyed = true;  // as if closed: the editor keeps the old list
            closerequested = true;
        }
        break;
    case SDL_MOUSEMOTION:
        pointermoved = now();
        if (pointerhidden) showpointer(true);
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE)
            closerequested = true;
        else
            everything = true;  // exposed, resized, shown, restored: draw the picture again
        break;
    case SDL_KEYDOWN: {
        keyaction a = translatekey(ev.key.keysym.sym, ev.key.keysym.mod);
        dropnexttext = a.what != keyaction::text;
        if (a.what == keyaction::key) {
            deliver(a.stroke);
        } else if (a.what == keyaction::fullscreen && !ev.key.repeat) {
            togglefullscreen();
        } else if (a.what == keyaction::scaling && !ev.key.repeat) {
            scale = nextscaling(scale);
            everything = true;
            char title[96];
            std::snprintf(title, sizeof title, "%s: %s scaling (Shift+F11)",
                          program_invocation_short_name, scalingname(scale));
            notice(title);
        }
        break;
    }
    case SDL_KEYUP: dropnexttext = false; break;
    case SDL_TEXTINPUT: {
        if (dropnexttext) {
            dropnexttext = false;
            break;
        }
        keystroke typed[SDL_TEXTINPUTEVENT_TEXT_SIZE];
        std::size_t n = translatetext(ev.text.text, typed, SDL_TEXTINPUTEVENT_TEXT_SIZE);
        for (std::size_t i = 0; i < n; ++i) deliver(typed[i]);
        break;
    }
    default: break;
    }
}

// A window manager makes a window full screen and gives it back its size and place. Without
// one nothing would change but SDL's idea of the size, so the window is moved and sized here.
void windowfrontend::togglefullscreen() {
    fullscreen = !fullscreen;
    everything = true;
    pointermoved = now();
    if (!fullscreen && pointerhidden) showpointer(true);
    if (fullscreen && !windowmanaged(window)) {
        SDL_GetWindowPosition(window, &before.x, &before.y);
        SDL_GetWindowSize(window, &before.w, &before.h);
        SDL_Rect screenbounds{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screenbounds) == 0) {
            placedbyhand = true;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screenbounds.x, screenbounds.y);
            SDL_SetWindowSize(window, screenbounds.w, screenbounds.h);
            SDL_RaiseWindow(window);
            return;
        }
    }
    if (!fullscreen && placedbyhand) {
        placedbyhand = false;
        SDL_SetWindowSize(window, before.w, before.h);
        SDL_SetWindowPosition(window, before.x, before.y);
        SDL_SetWindowBordered(window, SDL_TRUE);
        return;
    }
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void windowfrontend::notice(const char* title) {
    SDL_SetWindowTitle(window, title);
    titleback = std::max<std::uint64_t>(now() + notice_ms, 1);
}

// Over the full screen the pointer hides a moment after it last moved, and shows again as it
// moves; in a window it always shows.
void windowfrontend::showpointer(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointerhidden = !shown;
}

void windowfrontend::tick() {
    if (destroyed) return;
    if (fullscreen && !pointerhidden && now() >= pointermoved + pointer_ms) showpointer(false);
    if (titleback && now() >= titleback) {
        titleback = 0;
        SDL_SetWindowTitle(window, program_invocation_short_name);
    }
}

void windowfrontend::takeevents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev);
    tick();
}

void windowfrontend::refresh() {
    if (!window) return;
    takeevents();  // keeps the window alive while the program draws
    // In graphics mode the program is drawing the show and never writing a word list, so a
    // close ends it at once instead of after the word.
    if (closerequested && machine().graphics) closeprogram();
    updatepicture();
    show();
}

// The program ends as ESC would end it; dosexit closes the files and this window.
void windowfrontend::closeprogram() { dosexit(0); }

void windowfrontend::pollkeys() {
    if (!window) return;
    takeevents();
    if (closerequested) closeprogram();
    updatepicture();
    show();
}

void windowfrontend::waitkeys() {
    if (!window) return;
    machinestate& m = machine();
    for (;;) {
        takeevents();
        if (closerequested) closeprogram();
        if (!m.keybuffer.empty()) return;
        updatepicture();
        show();
        // Sleep until an event comes, or until the next blink when the text screen blinks, or
        // until the title's notice ends.
        std::uint64_t t = now();
        std::uint64_t wake = titleback;
        if (fullscreen && !pointerhidden && !destroyed) {
            std::uint64_t hide = std::max<std::uint64_t>(pointermoved + pointer_ms, 1);
            wake = wake ? std::min(wake, hide) : hide;
        }
        if (std::uint64_t blink = machinetextblink(t)) wake = wake ? std::min(wake, blink) : blink;
        int timeout = wake ? static_cast<int>(wake > t ? wake - t : 0) : -1;
        SDL_Event ev;
        bool got = timeout < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, timeout);
        if (got) handle(ev);
    }
}

windowfrontend thewindow;

void lostx() { thewindow.lost("the connection to the X server broke"); }

}  // namespace

bool windowavailable() {
    // A window that cannot be made is no window either: the automatic choice then takes the
    // terminal instead of a machine without graphics hardware.
    return thewindow.startvideo() && thewindow.start();
}

frontend* windowdisplay() { return &thewindow; }

}  // namespace pc
