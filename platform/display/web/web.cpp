#include "platform/display/web/web.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <emscripten.h>

#include "platform/charset/cp437.h"
#include "platform/display/web/canvas.h"
#include "platform/display/window/picture.h"
#include "platform/display/window/place.h"
#include "platform/display/window/text.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace pc {

namespace {

// The page's side (page.js). Pixels go over as the canvas takes them (canvas.h).
EM_JS(int, pageopen, (), { return webpage.open(); });
EM_JS(void, pageshow, (const void* rgba, int w, int h, int x0, int y0, int x1, int y1),
      { webpage.show(HEAPU8.buffer, rgba, w, h, x0, y0, x1, y1); });
EM_JS(int, pagekey, (), { return webpage.takekey(); });
EM_JS(void, pagekeep, (), { webpage.keeplist(); });
EM_JS(void, pageended, (), { webpage.ended(); });
// What is on the screen, for the page's keys and its words: 0 the show (text: the word on
// view), 1 a text screen waiting for a key, 2 a text screen taking typed text (text: the
// screen's lines; cursorline: which of them the cursor is on, or -1).
EM_JS(void, pagescreen, (int kind, const char* text, int cursorline),
      { webpage.screen(kind, UTF8ToString(text), cursorline); });
// Sleeps until a key comes or ms pass (ms < 0: until a key), the browser free meanwhile; while
// the page is hidden only a key or its being shown again ends the sleep.
EM_ASYNC_JS(void, pagewait, (int ms), { await webpage.waitkey(ms); });
EM_JS(int, pagehidden, (), { return document.hidden ? 1 : 0; });
// Sleeps, costing nothing, until the page is shown again.
EM_ASYNC_JS(void, pagewaitshown, (), { await webpage.waitshown(); });

// A hidden show stands still where it is. A list saved before that is stored first, so that
// the other tabs take it now rather than when this one is shown again.
void standstill() {
    pagekeep();
    pagewaitshown();
}

class webfrontend final : public frontend {
public:
    bool start() override {
        started = pageopen() != 0;
        return started;
    }
    void stop() override {
        if (!started) return;
        started = false;
        pagekeep();
        pageended();
    }
    bool paced() const override { return true; }
    void refresh() override;
    void pollkeys() override;
    void waitkeys() override;
    void hold(int ms) override {
        if (pagehidden())
            standstill();
        else
            emscripten_sleep(unsigned(ms > 0 ? ms : 0));
        yielded = emscripten_get_now();
        pollkeys();
        pagekeep();  // the show goes on after the editor: its list is stored meanwhile
    }

private:
    void tellscreen();

    bool started = false;
    double yielded = 0;
    double startedat = emscripten_get_now();
    machinepicture picture;             // the machine's screen as the window has it
    std::vector<std::uint32_t> canvas;  // the same in the canvas's form
    int toldkind = -1;
    std::string told;  // what the page was last told is on the screen
};

// The text screen as lines of text, the blank ones left out; the word on view in graphics. A
// text screen takes typed text while the console's cursor stands away from its home, where
// field entry puts it and a cleared screen does not.
void webfrontend::tellscreen() {
    const machinestate& m = machine();
    int kind = 0, cursorline = -1, lines = 0;
    std::string text;
    if (m.graphics) {
        text = m.pagetext[m.visualpage & 1].data();
    } else {
        kind = m.cursorcol != 0 || m.cursorrow != 0 ? 2 : 1;
        const textview view = machinetextview(0);
        for (int row = 0; row < textrows; ++row) {
            std::string line;
            for (int col = 0; col < textcols; ++col) {
                char bytes[4];
                const char32_t ch = cp437tounicode(view.cells[2 * (row * textcols + col)]);
                line.append(bytes, utf8encode(ch, bytes));
            }
            line.erase(line.find_last_not_of(' ') + 1);
            line.erase(0, line.find_first_not_of(' '));
            if (line.empty()) continue;
            if (row == m.cursorrow) cursorline = lines;
            if (lines++ > 0) text += '\n';
            text += line;
        }
    }
    if (kind == toldkind && text == told) return;
    toldkind = kind;
    told = text;
    pagescreen(kind, told.c_str(), cursorline);
}

// Only what changed since the canvas last took the picture goes over, turned into the canvas's
// form; all of it when the picture was made anew.
void webfrontend::refresh() {
    if (!started) return;
    area changed;
    picture.update(std::uint64_t(emscripten_get_now() - startedat), changed);
    if (!changed.empty()) {
        canvas.resize(picture.pixels.size());
        canvasarea(picture.pixels.data(), picture.width, changed, canvas.data());
        pageshow(canvas.data(), picture.width, picture.height, changed.x0, changed.y0, changed.x1,
                 changed.y1);
    }
    if (machine().graphics) tellscreen();
}

void webfrontend::pollkeys() {
    for (int code = pagekey(); code >= 0; code = pagekey()) {
        keystroke k;
        if (pagekeystroke(code, k)) pushkey(k);  // lost with the bell when the buffer is full
    }
    // A program that draws for a long while without holding a page or waiting for a key must
    // still let the page answer: a moment is given back to the browser now and then.
    const double now = emscripten_get_now();
    if (now - yielded > 100) {
        if (pagehidden())
            standstill();
        else
            emscripten_sleep(0);
        yielded = emscripten_get_now();
    }
}

void webfrontend::waitkeys() {
    machinestate& m = machine();
    for (;;) {
        pollkeys();
        if (!m.keybuffer.empty()) return;
        refresh();
        tellscreen();
        pagekeep();  // a list saved before this wait goes to the browser's storage now
        const auto t = std::uint64_t(emscripten_get_now() - startedat);
        const std::uint64_t blink = machinetextblink(t);
        pagewait(blink ? int(blink - t) : -1);
        yielded = emscripten_get_now();
    }
}

webfrontend thepage;

}  // namespace

frontend& webdisplay() { return thepage; }

}  // namespace pc

// The picture's place on a canvas of width x height device pixels: x, y, w, h. whole: as the
// window's whole-pixel scaling places it, else as large as fits.
extern "C" EMSCRIPTEN_KEEPALIVE const int* webplace(int width, int height, int whole) {
    static std::array<int, 4> at;
    const pc::placement p =
        pc::placepicture(width, height, whole ? pc::scaling::whole : pc::scaling::sharp);
    at = {p.x, p.y, p.w, p.h};
    return at.data();
}
