// Plain Xlib rather than SDL's window made from a foreign one: SDL would take the window's
// events and size as its own and draw through a renderer made for windows it created, where
// here the window belongs to someone else (XScreenSaver makes, maps, resizes and destroys it),
// and the picture is scaled on the processor (scale.h) and sent part by part anyway.
#include "platform/display/foreign/foreign.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/display/desktop/desktopgone.h"
#include "platform/display/desktop/xerrors.h"
#include "platform/display/foreign/framerate.h"
#include "platform/display/foreign/pixels.h"
#include "platform/display/window/picture.h"
#include "platform/display/window/place.h"
#include "platform/display/window/scale.h"
#include "platform/display/window/text.h"
#include "platform/dos/programend.h"
#include "platform/machine/colours.h"

namespace pc {

namespace {

class foreignwindow final : public frontend {
public:
    unsigned long asked = 0;  // 0: the screen's root window
    char name[64] = "";       // the window as the messages call it
    bool showfps = false;

    bool start() override;
    void stop() override;
    bool paced() const override { return true; }
    void refresh() override;
    void pollkeys() override { refresh(); }
    void waitkeys() override;
    [[noreturn]] void lost();

private:
    void fail(const char* why);
    bool takevisual(const XWindowAttributes& a);
    void freecolours();
    void takeevents();
    void take(const XEvent& ev);
    void resize(int w, int h);
    void updatepicture();
    void topixels(area a);
    void show();

    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    XImage* image = nullptr;
    std::vector<std::uint32_t> frame;  // the window's pixels, 0x00RRGGBB
    // Where the frame is the window's own pixels and the X server offers it, the frame is
    // memory shared with the server instead, so that a put sends no pixels over the
    // connection.
    XShmSegmentInfo shm{};
    bool shared = false;
    // Puts of the shared memory the server has not yet told it is done reading (its completion
    // events, of type completion): the frame is not written while one is out.
    int reading = 0;
    int completion = -1;
    std::uint32_t* framepixels() {
        return shared ? reinterpret_cast<std::uint32_t*>(shm.shmaddr) : frame.data();
    }
    bool makeshared();
    void freeimage();
    // The window's pixels from the frame's colours; where they are not the frame's own
    // (ownpixels: any visual but 24-bit true colour in this machine's byte order), the image's
    // memory of them; in a visual with a colour map, the map and the colours allocated in it.
    pixelmap map;
    bool ownpixels = false;
    std::vector<std::uint8_t> imagebytes;
    Colormap colours = 0;
    unsigned long allocated[16] = {};
    int allocatedcount = 0;
    int windoww = 0, windowh = 0;
    placement place;
    char whynot[256] = "";
    bool stopping = false;  // a connection lost now is lost as the program ends
    bool gone = false;      // the connection is lost: what it held is left as it is, untouched

    machinepicture picture;  // the machine's screen, as the window display keeps it
    area changed;
    bool everything = false;
    std::uint64_t startms = 0;
    framerate rate;
};

std::uint64_t nowms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * 1000 + std::uint64_t(t.tv_nsec) / 1000000;
}

void lostconnection();

// The X server went away (XScreenSaver's session ended): nothing more is sent over the broken
// connection, and the program ends with 1 as the window display's does.
void foreignwindow::lost() {
    gone = true;
    char line[160];
    std::snprintf(line, sizeof line, "%s: the X server of %s went away\n",
                  program_invocation_short_name, name);
    enddesktopgone(line, stopping);
}

void foreignwindow::fail(const char* why) {
    std::snprintf(whynot, sizeof whynot, "%s: cannot draw into %s: %s\n",
                  program_invocation_short_name, name, why);
}

bool foreignwindow::start() {
    if (display) return true;
    letxerrorspass();
    display = XOpenDisplay(nullptr);
    if (!display) {
        fail("no X display (DISPLAY) to open");
        return false;
    }
    onxconnectionlost(lostconnection);
    window = asked ? Window(asked) : DefaultRootWindow(display);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a)) {
        fail("there is no such window");
        stop();
        return false;
    }
    visual = a.visual;
    depth = a.depth;
    if (!takevisual(a)) {
        fail("no colour of the picture can be shown in its visual");
        stop();
        return false;
    }
    gc = XCreateGC(display, window, 0, nullptr);
    XSelectInput(display, window, StructureNotifyMask | ExposureMask);
    startms = nowms();
    resize(a.width, a.height);
    picture.forget();
    updatepicture();
    show();
    return true;
}

// A true colour visual takes the picture's colours as they are; in one with a colour map the
// PC's sixteen colours are allocated, read-only and shared, as a screen saver's hacks allocate
// theirs. False when not one of them could be.
bool foreignwindow::takevisual(const XWindowAttributes& a) {
    if (a.visual->c_class == TrueColor) {
        map.truecolour(a.visual->red_mask, a.visual->green_mask, a.visual->blue_mask);
        return true;
    }
    colours = a.colormap ? a.colormap : DefaultColormapOfScreen(a.screen);
    mappedcolour got[16];
    for (std::uint32_t rgb : pccolours) {
        XColor c{};
        c.red = std::uint16_t((rgb >> 16 & 0xFF) * 257);
        c.green = std::uint16_t((rgb >> 8 & 0xFF) * 257);
        c.blue = std::uint16_t((rgb & 0xFF) * 257);
        c.flags = DoRed | DoGreen | DoBlue;
        if (!XAllocColor(display, colours, &c)) continue;
        allocated[allocatedcount] = c.pixel;
        got[allocatedcount++] = {rgb, c.pixel};
    }
    if (allocatedcount == 0) return false;
    map.mapped(got, allocatedcount);
    return true;
}

void foreignwindow::freecolours() {
    if (allocatedcount) XFreeColors(display, colours, allocated, allocatedcount, 0);
    allocatedcount = 0;
}

void foreignwindow::stop() {
    stopping = true;
    if (display && !gone) {
        freeimage();
        freecolours();
        if (gc) XFreeGC(display, gc);
        gc = nullptr;
        XCloseDisplay(display);
        display = nullptr;
    }
    if (whynot[0]) {
        std::fflush(stdout);
        std::fputs(whynot, stderr);
        whynot[0] = 0;
    }
    stopping = false;
}

namespace {
bool refused = false;
int recordrefusal(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}
}  // namespace

// An image in memory shared with the X server, of the frame's own pixels, in place of the
// image made: false (nothing changed) where the server offers none or refuses the memory.
bool foreignwindow::makeshared() {
    if (!XShmQueryExtension(display)) return false;
    XImage* made =
        XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &shm, windoww, windowh);
    if (!made) return false;
    const std::size_t bytes = std::size_t(made->bytes_per_line) * windowh;
    const bool fits = made->bytes_per_line == windoww * 4 && made->bits_per_pixel == 32 &&
                      made->byte_order == image->byte_order;
    shm.shmid = fits ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
    void* at = shm.shmid >= 0 ? shmat(shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (at == reinterpret_cast<void*>(-1)) {
        if (shm.shmid >= 0) shmctl(shm.shmid, IPC_RMID, nullptr);
        XDestroyImage(made);
        return false;
    }
    shm.shmaddr = made->data = static_cast<char*>(at);
    shm.readOnly = False;
    // Whether the server could take the memory is known only from the error it answers with.
    refused = false;
    XErrorHandler before = XSetErrorHandler(recordrefusal);
    XShmAttach(display, &shm);
    XSync(display, False);
    XSetErrorHandler(before);
    shmctl(shm.shmid, IPC_RMID, nullptr);  // gone once both have let go of it
    if (refused) {
        made->data = nullptr;
        XDestroyImage(made);
        shmdt(at);
        return false;
    }
    std::fill_n(static_cast<std::uint32_t*>(at), std::size_t(windoww) * windowh, 0u);
    image->data = nullptr;
    XDestroyImage(image);
    image = made;
    shared = true;
    reading = 0;
    completion = XShmGetEventBase(display) + ShmCompletion;
    frame = {};
    return true;
}

void foreignwindow::freeimage() {
    if (!image) return;
    if (shared) {
        XShmDetach(display, &shm);
        XSync(display, False);  // every put before it read
        shmdt(shm.shmaddr);
        shared = false;
        reading = 0;
    }
    image->data = nullptr;  // the memory is a vector's or the segment's
    XDestroyImage(image);
    image = nullptr;
}

void foreignwindow::resize(int w, int h) {
    if (w == windoww && h == windowh && image) return;
    freeimage();
    windoww = w > 0 ? w : 1;
    windowh = h > 0 ? h : 1;
    frame.assign(std::size_t(windoww) * windowh, 0);
    image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, windoww, windowh, 32, 0);
    if (!image) return;
    // The frame is sent as it is where its 0x00RRGGBB pixels are the window's own.
    const int native = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    ownpixels = !(visual->c_class == TrueColor && visual->red_mask == 0xFF0000 &&
                  visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
                  image->bits_per_pixel == 32 && image->byte_order == native);
    if (ownpixels) {
        image->byte_order = native;  // as topixels writes them; Xlib turns them for the server
        XInitImage(image);
        imagebytes.assign(std::size_t(image->bytes_per_line) * windowh, 0);
        image->data = reinterpret_cast<char*>(imagebytes.data());
    } else {
        imagebytes = {};
        image->data = reinterpret_cast<char*>(frame.data());
        makeshared();
    }
    place = placepicture(windoww, windowh, scaling::sharp);
    everything = true;
}

void foreignwindow::takeevents() {
    while (XPending(display)) {
        XEvent ev;
        XNextEvent(display, &ev);
        take(ev);
    }
}

void foreignwindow::take(const XEvent& ev) {
    if (ev.type == completion) {
        if (reading > 0) --reading;
    } else if (ev.type == ConfigureNotify && ev.xconfigure.window == window) {
        resize(ev.xconfigure.width, ev.xconfigure.height);
    } else if (ev.type == Expose) {
        everything = true;
    } else if (ev.type == DestroyNotify && ev.xdestroywindow.window == window) {
        dosexit(0);  // whoever made the window is done with the picture
    }
}

void foreignwindow::updatepicture() {
    if (picture.update(nowms() - startms, changed)) everything = true;
}

void foreignwindow::show() {
    // The server may still be reading the shared memory for the put before: it tells when it
    // is done, most often long before the next page, so that the show does not wait on it.
    while (shared && reading > 0) {
        XEvent ev;
        XNextEvent(display, &ev);
        take(ev);
    }
    if (!image || picture.width == 0 || (changed.empty() && !everything)) return;
    // Few colours: each window pixel the picture's pixel under it, never a blend of two that
    // the colour map has no colour for.
    const scaling mode = map.fewcolours() ? scaling::whole : scaling::sharp;
    area dest = scaleframe(picture.pixels.data(), picture.width, picture.height, place, mode,
                           changed, everything, framepixels(), windoww, windowh, windoww);
    area readout;
    if (showfps) {
        // Written over the picture each time it is put, as the picture under it may have
        // changed; sent apart, as it lies far from what changed.
        rate.count(nowms());
        readout = drawframerate(rate, framepixels(), windoww, windowh, windoww);
    }
    for (const area& a : {dest, readout}) {
        if (a.empty()) continue;
        if (ownpixels) topixels(a);
        if (shared) {
            XShmPutImage(display, window, gc, image, a.x0, a.y0, a.x0, a.y0, a.x1 - a.x0,
                         a.y1 - a.y0, True);
            ++reading;
        } else {
            XPutImage(display, window, gc, image, a.x0, a.y0, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
        }
    }
    XFlush(display);
    changed = {};
    everything = false;
}

// The frame's pixels of a in the window's own form, in the image.
void foreignwindow::topixels(area a) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(image->data);
    if (pc::topixels(map, frame.data(), windoww, a, bytes, image->bytes_per_line,
                     image->bits_per_pixel))
        return;
    for (int y = a.y0; y < a.y1; ++y)  // a size of pixel Xlib alone knows how to pack
        for (int x = a.x0; x < a.x1; ++x)
            XPutPixel(image, x, y, map.pixel(frame[std::size_t(y) * windoww + x]));
}

void foreignwindow::refresh() {
    if (!display) return;
    takeevents();
    updatepicture();
    show();
}

// No key ever comes from another program's window: the picture is kept up until the program
// is ended by a signal or the window goes away.
void foreignwindow::waitkeys() {
    if (!display) dosexit(3);
    for (;;) {
        refresh();
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        const std::uint64_t t = nowms() - startms;
        const std::uint64_t blink = machinetextblink(t);  // the text screen's next look
        ::poll(&fd, 1, blink ? int(blink - t) : -1);
    }
}

foreignwindow thewindow;

void lostconnection() { thewindow.lost(); }

}  // namespace

frontend* foreigndisplay(unsigned long window, const char* name, bool showfps) {
    thewindow.asked = window;
    std::snprintf(thewindow.name, sizeof thewindow.name, "%s", name);
    thewindow.showfps = showfps;
    return &thewindow;
}

}  // namespace pc
