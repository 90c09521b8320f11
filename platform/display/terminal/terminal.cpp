#include "platform/display/terminal/terminal.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/display/terminal/answers/questions.h"
#include "platform/display/terminal/answers/replies.h"
#include "platform/display/terminal/capabilities.h"
#include "platform/display/terminal/frame.h"
#include "platform/display/terminal/keydecoder.h"
#include "platform/display/terminal/pixelpage.h"
#include "platform/display/terminal/scaler.h"
#include "platform/display/terminal/session.h"
#include "platform/display/terminal/textcells.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keytable.h"
#include "platform/machine/machine.h"
#include "platform/options/environment.h"

namespace pc {
namespace {

// terminfo names of the key strings the decoder learns, and the PC keys they stand for.
constexpr const char* keynames[] = {
    "kf1",  "kf2",   "kf3",   "kf4",   "kf5",   "kf6",   "kf7",  "kf8",   "kf9",   "kf10", "kf11",
    "kf12", "kcuu1", "kcud1", "kcuf1", "kcub1", "khome", "kend", "kich1", "kdch1", "kpp",  "knp",
};
constexpr std::size_t keycount = sizeof keynames / sizeof keynames[0];

keystroke keyfor(std::size_t i) {
    if (i < 12) return functionkey(static_cast<int>(i) + 1, modifier::none);
    constexpr pckey editing[] = {pckey::up,  pckey::down, pckey::right, pckey::left, pckey::home,
                                 pckey::end, pckey::ins,  pckey::del,   pckey::pgup, pckey::pgdn};
    return extendedkey(editing[i - 12]);
}

// The most read from the terminal at once: a paste is taken in large pieces.
constexpr std::size_t readsize = 65536;
// Cells taken as this many pixels when images are forced on a terminal that told no size.
constexpr int guessedcellwidth = 8, guessedcellheight = 16;

terminalpixels pixelsetting = terminalpixels::automatic;
const char* cellsetting = nullptr;  // WORDSHOW_CELLS; null: auto

// Sixel drawn at the cursor, which is left at the image's right rather than below it, so
// that the picture's last band never scrolls the screen; given back on leaving.
constexpr const char sixelenter[] = "\x1b[?80l\x1b[?8452h";
constexpr const char sixelleave[] = "\x1b[?8452l";

long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// What the terminal's screen holds, as far as the front-end knows, and so where a key typed
// now goes.
enum class onscreen : std::uint8_t {
    unknown,      // after a resize or a continue: the next show draws all of it
    text,         // the machine's text screen as cells
    pagecells,    // a graphics page as cells
    pagepixels,   // a graphics page as images
    enlarge,      // the request to enlarge the terminal, the machine's screen hidden
    enlargerung,  // the same, and the bell for keys typed blind has rung
};

terminalsizes driversizes() {
    terminalsizes s;
    terminalsize(s.cols, s.rows);
    terminalpixelsize(s.width, s.height);
    return s;
}

class terminalfrontend final : public frontend, private keysink {
public:
    bool start() override;
    void stop() override;
    bool paced() const override { return true; }
    void refresh() override;
    void pollkeys() override;
    void waitkeys() override;
    void hold(int ms) override;
    void bell() override { terminalwrite("\a", 1); }

private:
    // A key typed while the screen cannot be shown was typed blind: it is lost, with one bell
    // for the spell, so an ESC at a hidden word prompt can never replace the list.
    void key(keystroke k) override {
        if (!hidden()) {
            pushkey(k);
        } else if (screen_ == onscreen::enlarge) {
            bell();
            screen_ = onscreen::enlargerung;
        }
    }
    bool hidden() const { return screen_ == onscreen::enlarge || screen_ == onscreen::enlargerung; }
    void reply(std::string_view sequence) override;
    [[noreturn]] void interrupt() override;
    [[noreturn]] void lost();
    void suspend() override { suspendwanted_ = true; }

    void ask();
    void takepixels();
    void chooseagain();
    void placepicture();
    void clearscreen();
    void invalidate();
    void show();
    void showpixels();
    void events();
    void resize();
    bool input();
    bool readinput();
    void writeout();

    bool started_ = false;
    terminalfacts facts_;
    keydecoder decoder_;
    termframe next_;
    termframe shown_;  // what the frame writer last wrote; empty: not known
    onscreen screen_ = onscreen::unknown;
    int textfrom_ = 0;  // the text row at the terminal's top
    bool suspendwanted_ = false;
    cellshape cells_ = cellshape::quadrants;
    std::string out_;
    questions questions_;
    pixelmode pixels_ = pixelmode::cells;
    pixelpage picture_;
    pagecells pagecells_;       // a graphics page as cells, kept up to date from what changed
    bool multiplexed_ = false;  // inside tmux or screen, which take the image question for a title
    std::uint8_t input_[readsize];
};

bool terminalfrontend::start() {
    if (started_) return true;
    if (!terminaladdressable()) return false;
    char strings[keycount][keystringsize];
    if (!terminalenter(facts_, keystringquery{keynames, strings, keycount})) return false;
    decoder_ = keydecoder(facts_.utf8, escapedelayfrom(envsetting("ESCDELAY")));
    cells_ = terminalcellshape(cellsetting, facts_.utf8);
    multiplexed_ = insidemultiplexer(std::getenv("TMUX"), std::getenv("STY"), std::getenv("TERM"));
    for (std::size_t i = 0; i < keycount; ++i) decoder_.learn(strings[i], keyfor(i));
    started_ = true;
    ask();
    takepixels();
    resize();
    return true;
}

// The modes the chosen way of drawing needs, and what gives them back on leaving.
void terminalfrontend::takepixels() {
    if (pixels_ == pixelmode::sixel) {
        terminalwrite(sixelenter, sizeof sixelenter - 1);
        terminalalsoleave(sixelleave);
    } else if (pixels_ == pixelmode::protocol) {
        // Images the program placed go with it, whatever the terminal does with the alternate
        // screen.
        terminalalsoleave(removeprotocolimages);
    }
}

void terminalfrontend::reply(std::string_view sequence) {
    questions_.take(sequence);
    if (questions_.replies().attributes) decoder_.answered();
}

// Asks what the terminal can do and waits, at most querywait_ms, for the answers; keys typed
// meanwhile are kept. Answers that come later are still read (never taken as keys, however
// they are split on the way) and may still change cells to pictures.
void terminalfrontend::ask() {
    questions_.ask(pixelsetting, multiplexed_, now_ms(), out_);
    writeout();
    if (questions_.answersdue_ms() >= 0) decoder_.awaitanswers(questions_.answersdue_ms());
    for (long left; (left = questions_.wait_ms(now_ms())) > 0;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || !readinput()) break;
    }
    pixels_ = questions_.choose(driversizes());
}

// Answers that came after the first choice: a terminal that turned out to draw pictures gets
// them from the next page on.
void terminalfrontend::chooseagain() {
    const pixelmode was = pixels_;
    pixels_ = questions_.rechoose(pixels_, driversizes());
    if (pixels_ == was) return;
    takepixels();
    resize();
    show();
}

void terminalfrontend::placepicture() {
    int cols = next_.cols, rows = next_.rows;
    const bool sixel = pixels_ == pixelmode::sixel;
    // xterm scrolls its screen a row when a sixel image is drawn on its last row, whatever
    // the cursor mode: every image drawn before moves up, and the rows of it that no later
    // band covers stay, a strip of an old picture. The picture keeps off that row.
    const int pictured = sixel && rows > 1 ? rows - 1 : rows;
    const terminalreplies& replies = questions_.replies();
    int cellwidth = replies.cellwidth, cellheight = replies.cellheight;
    int width = 0, height = 0;
    terminalpixelsize(width, height);
    if (width > 0 && height > 0) {
        cellwidth = width / cols;
        cellheight = height / rows;
    }
    if (cellwidth <= 0 || cellheight <= 0) {
        cellwidth = guessedcellwidth;
        cellheight = guessedcellheight;
    }
    picture_.place(placepixels(cols, pictured, cellwidth, cellheight,
                               sixel ? replies.sixelwidth : 0, sixel ? replies.sixelheight : 0));
}

void terminalfrontend::stop() {
    if (!started_) return;
    started_ = false;
    terminalleave();
}

void terminalfrontend::interrupt() {
    // The user's interrupt: end as a shell expects of Ctrl-C.
    stop();
    std::fflush(stdout);
    std::exit(130);
}

// The terminal has hung up: nobody is left to show anything to or to type a key.
void terminalfrontend::lost() {
    stop();
    std::fflush(stdout);
    std::exit(129);
}

void terminalfrontend::resize() {
    int cols = 0, rows = 0;
    terminalsize(cols, rows);
    next_.resize(cols, rows);
    invalidate();
    if (pixels_ != pixelmode::cells) placepicture();
}

void terminalfrontend::events() {
    unsigned e = terminalevents();
    if (e & terminalresumed) {
        invalidate();
        if (pixels_ == pixelmode::sixel) terminalwrite(sixelenter, sizeof sixelenter - 1);
    }
    // No resize reaches a stopped program: the size is read again whenever it goes on.
    if (e & (terminalresized | terminalresumed)) resize();
    if (e != 0) show();
}

// Black where the picture is not, no image left from before, and no cursor (a freshly
// cleared frame is one without it).
void terminalfrontend::clearscreen() {
    if (pixels_ == pixelmode::protocol) out_ += removeprotocolimages;
    char black[24] = "\x1b[0;";
    std::size_t n = std::strlen(black);
    n += sgrcolour(facts_.depth, 0, true, black + n);
    black[n++] = 'm';
    black[n] = 0;
    out_ += black;
    out_ += "\x1b[2J\x1b[?25l";
}

// Nothing on the terminal's screen is known any more: the next show draws all of it.
void terminalfrontend::invalidate() {
    shown_ = termframe{};
    // The request to enlarge is drawn whole each time anyway, and keys stay blind until the
    // machine's screen is seen again.
    if (!hidden()) screen_ = onscreen::unknown;
}

void terminalfrontend::showpixels() {
    machinestate& m = machine();
    if (screen_ != onscreen::pagepixels) {
        clearscreen();
        picture_.forget();
    }
    // The bands of a page at once, where the terminal can.
    const std::size_t begun = beginsync(out_);
    picture_.compose(m, m.pagechange, pixels_,
                     questions_.replies().colourregisters >= blendregisters, out_);
    endsync(out_, begun);
    m.pagedirty = false;
    m.pagechange = {};
    // A picture fits any terminal: the keys are the show's again, whatever was shown before.
    screen_ = onscreen::pagepixels;
    writeout();
}

void terminalfrontend::show() {
    machinestate& m = machine();
    const bool graphics = m.graphics;
    if (graphics && pixels_ != pixelmode::cells && picture_.placed().width > 0) {
        showpixels();
        return;
    }
    if (screen_ == onscreen::pagepixels) {
        // Text over the picture: the images go and every cell is written again.
        clearscreen();
        invalidate();
    }
    const onscreen want = graphics ? onscreen::pagecells : onscreen::text;
    const bool all = screen_ != want;
    bool seen = !all;
    cellbox changed;
    if (graphics) {
        if (all) pagecells_.forget();
        if (all || m.pagedirty) seen = pagecells_.compose(m, m.pagechange, next_, cells_, changed);
        m.pagedirty = false;
        m.pagechange = {};
    } else {
        seen = composetext(m, next_, !facts_.utf8, all, textfrom_);
        m.textrowdirty.fill(false);
    }
    if (seen) {
        screen_ = want;
    } else if (!hidden()) {
        screen_ = onscreen::enlarge;
    }
    // A page's cells are written where they may have changed; the text's wherever they did.
    writeframe(next_, shown_, facts_.depth, out_, graphics && !all ? &changed : nullptr);
    writeout();
}

void terminalfrontend::writeout() {
    if (out_.empty()) return;
    terminalwrite(out_.data(), out_.size());
    out_.clear();
}

// Reads all the terminal has sent, without waiting, in large pieces: the keys the keyboard
// cannot hold are lost (one bell), so that a long paste is gone as soon as it has come and
// what is typed after it is seen at once. False when the terminal is gone.
bool terminalfrontend::readinput() {
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        if (!(p.revents & POLLIN)) return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
        ssize_t n = ::read(STDIN_FILENO, input_, sizeof input_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        decoder_.feed(input_, static_cast<std::size_t>(n), now_ms(), *this);
    }
    decoder_.expire(now_ms(), *this);
    return true;
}

// Reads the terminal, then acts on what came with the keys: late answers, a Ctrl-Z. False
// when the terminal is gone.
bool terminalfrontend::input() {
    if (!readinput()) return false;
    if (questions_.late()) chooseagain();
    if (suspendwanted_) {
        suspendwanted_ = false;
        terminalsuspend();
        events();
    }
    return true;
}

// What the terminal sends is read where the program holds, looks for keys or waits for them
// (each page of the show is held): not after every showing as well, which would cost a look
// at the terminal a page.
void terminalfrontend::refresh() {
    if (!started_) return;
    events();
    show();
}

void terminalfrontend::pollkeys() {
    if (!started_) return;
    events();
    if (!input()) lost();
}

// The page is held on view: whatever the terminal sends meanwhile is read as it comes.
void terminalfrontend::hold(int ms) {
    if (!started_) {
        frontend::hold(ms);
        return;
    }
    const long until = now_ms() + ms;
    for (long left = ms; left > 0; left = until - now_ms()) {
        long decide = decoder_.timeout_ms(now_ms());  // a pending ESC is decided on time
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(decide >= 0 && decide < left ? decide : left));
        if (ready < 0 && errno != EINTR) lost();
        if (ready == 0) decoder_.expire(now_ms(), *this);
        if (ready > 0 && !input()) lost();
    }
}

void terminalfrontend::waitkeys() {
    if (!started_) return;
    machinestate& m = machine();
    show();
    while (m.keybuffer.empty()) {
        pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {terminalwakefd(), POLLIN, 0}};
        long timeout = decoder_.timeout_ms(now_ms());
        int ready = ::poll(p, 2, static_cast<int>(timeout));
        if (ready < 0 && errno != EINTR) lost();
        if (ready > 0 && p[1].revents != 0) terminalwoken();
        events();
        if (ready == 0) decoder_.expire(now_ms(), *this);
        if (ready > 0 && p[0].revents != 0 && !input()) lost();
    }
}

}  // namespace

void setterminalpixels(terminalpixels how) { pixelsetting = how; }

void setterminalcells(const char* setting) { cellsetting = setting; }

bool terminalavailable() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && terminaladdressable();
}

frontend* terminaldisplay() {
    static terminalfrontend display;
    return &display;
}

}  // namespace pc
