#include "platform/display/terminal/capabilities.h"
#include "platform/display/terminal/answers/replies.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if __has_include(<linux/kd.h>)
#include <linux/kd.h>
#endif

// terminfo's header defines macros named like ordinary words; it comes last.
#include <curses.h>
#include <term.h>

namespace pc {
namespace {

// tputs hands its output one character at a time to a plain function.
char* collectat = nullptr;
char* collectend = nullptr;

int collect(int c) {
    if (collectat + 1 < collectend) *collectat++ = static_cast<char>(c);
    return c;
}

const char* capability(const char* name) {
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

// Appends the terminfo string (its padding dropped) or, when the terminal has none, the
// fallback.
void appendcap(char* buffer, std::size_t size, const char* name, const char* fallback,
               bool haveinfo) {
    std::size_t used = std::strlen(buffer);
    const char* s = haveinfo ? capability(name) : nullptr;
    if (s == nullptr) {
        std::strncat(buffer, fallback, size - used - 1);
        return;
    }
    collectat = buffer + used;
    collectend = buffer + size;
    tputs(s, 1, collect);
    *collectat = 0;
}

// TERM's entry, read once: the choice of front-end asks whether the terminal can address the
// cursor, and its start then reads the rest of the entry, which is let go after that.
bool entryread = false;
int entrystatus = ERR;
int entryerror = 0;

int readentry(int& error) {
    if (!entryread) {
        entryread = true;
        entrystatus = setupterm(nullptr, 1, &entryerror);
    }
    error = entryerror;
    return entrystatus;
}

void letgoofentry() {
    if (cur_term != nullptr) del_curterm(cur_term);
    entryread = false;
}

bool utf8locale() {
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    char saved[64] = "C";
    if (old != nullptr) std::snprintf(saved, sizeof saved, "%s", old);
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* set = nl_langinfo(CODESET);
        utf8 = set != nullptr && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
    }
    std::setlocale(LC_CTYPE, saved);
    return utf8;
}

}  // namespace

void readterminalinfo(terminalfacts& facts, const keystringquery& keys, terminalstrings& strings) {
    facts.utf8 = utf8locale();

    int error = 0;
    bool haveinfo = readentry(error) == OK;
    bool direct = false;
    int colours = -1;
    if (haveinfo) {
        direct = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
        colours = tigetnum("colors");
    }
    facts.depth = choosecolourdepth(std::getenv("COLORTERM"), direct, colours);

    for (std::size_t i = 0; i < keys.count; ++i) {
        keys.strings[i][0] = 0;
        const char* s = haveinfo ? capability(keys.names[i]) : nullptr;
        if (s != nullptr && std::strlen(s) < keystringsize) std::strcpy(keys.strings[i], s);
    }

    strings.enter[0] = 0;
    strings.leave[0] = 0;
    appendcap(strings.enter, sizeof strings.enter, "smcup", "\x1b[?1049h", haveinfo);
    std::strncat(strings.enter, "\x1b[?25l", sizeof strings.enter - std::strlen(strings.enter) - 1);
    // Synchronized output off, colours plain, the terminal's own cursor back, the program's
    // screen wiped (where the terminal has no alternate screen, or keeps it off as GNU screen
    // does, the shell would otherwise go on under it), then the shell's screen.
    std::strncat(strings.leave, "\x1b[?2026l\x1b[0m\x1b[0 q\x1b[?25h\x1b[H\x1b[2J",
                 sizeof strings.leave - 1);
    appendcap(strings.leave, sizeof strings.leave, "rmcup", "\x1b[?1049l", haveinfo);

    letgoofentry();
}

bool canaddress(const char* term, bool terminfoknown, bool hascup, bool hardcopy) {
    if (term == nullptr || *term == 0 || std::strcmp(term, "dumb") == 0) return false;
    return terminfoknown && hascup && !hardcopy;
}

namespace {

bool readaddressable() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == 0) return false;
    int error = 0;
    int status = readentry(error);
    bool haveinfo = status == OK;
    bool cup = haveinfo && capability("cup") != nullptr;
    // terminfo refuses a printing terminal itself (error 1), yet keeps its entry loaded.
    bool hardcopy = (status != OK && error == 1) || (haveinfo && tigetflag("hc") > 0);
    return canaddress(term, haveinfo || hardcopy, cup, hardcopy);
}

}  // namespace

bool terminaladdressable() {
    // Asked by the choice of front-end and again at its start: terminfo is read once.
    static int known = -1;
    if (known < 0) known = readaddressable() ? 1 : 0;
    return known == 1;
}

namespace {

bool startswith(const char* text, const char* prefix) {
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool same(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

}  // namespace

cellshape choosecellshape(const char* setting, const char* term, const char* termprogram,
                          bool multiplexed, bool utf8, consoleblocks console) {
    if (!utf8) return cellshape::ascii;
    if (same(setting, "half")) return cellshape::half;
    if (same(setting, "quadrants")) return cellshape::quadrants;
    if (same(setting, "sextants")) return cellshape::sextants;
    if (same(setting, "braille")) return cellshape::braille;
    // The console draws what its font has, and of the block symbols its usual fonts have the
    // full block alone: anything else shows as a box of question marks.
    if (console == consoleblocks::halves) return cellshape::half;
    if (console == consoleblocks::ascii) return cellshape::ascii;
    if (console == consoleblocks::full || startswith(term, "linux")) return cellshape::whole;
    if (multiplexed) return cellshape::quadrants;
    // These draw the legacy computing block with their own box-drawing code, whatever the font.
    if (startswith(term, "xterm-kitty") || startswith(term, "foot") ||
        startswith(term, "xterm-ghostty") || same(termprogram, "WezTerm") ||
        same(termprogram, "ghostty"))
        return cellshape::sextants;
    return cellshape::quadrants;
}

bool cellsettingknown(const char* setting) {
    if (setting == nullptr || *setting == 0) return true;
    for (const char* known : {"auto", "half", "quadrants", "sextants", "braille"})
        if (std::strcmp(setting, known) == 0) return true;
    return false;
}

consoleblocks blocksinfont(const char32_t* characters, std::size_t count) {
    bool upper = false, lower = false, full = false;
    for (std::size_t i = 0; i < count; ++i) {
        upper = upper || characters[i] == U'\u2580';
        lower = lower || characters[i] == U'\u2584';
        full = full || characters[i] == U'\u2588';
    }
    if (upper && lower) return consoleblocks::halves;
    return full ? consoleblocks::full : consoleblocks::ascii;
}

consoleblocks kernelconsole() {
#if defined(KDGETMODE) && defined(GIO_UNIMAP)
    // Only a virtual terminal answers the console's own questions; a pty or a serial line
    // refuses them.
    int mode = 0;
    if (ioctl(STDOUT_FILENO, KDGETMODE, &mode) != 0) return consoleblocks::none;
    // The loaded font's Unicode table, which the console lets its own programs read.
    static unipair pairs[8192];
    static char32_t characters[8192];
    unimapdesc table{static_cast<unsigned short>(sizeof pairs / sizeof pairs[0]), pairs};
    if (ioctl(STDOUT_FILENO, GIO_UNIMAP, &table) != 0) return consoleblocks::full;
    for (unsigned short i = 0; i < table.entry_ct; ++i) characters[i] = pairs[i].unicode;
    return blocksinfont(characters, table.entry_ct);
#else
    return consoleblocks::none;
#endif
}

cellshape terminalcellshape(const char* setting, bool utf8) {
    const char* term = std::getenv("TERM");
    bool multiplexed = insidemultiplexer(std::getenv("TMUX"), std::getenv("STY"), term);
    return choosecellshape(setting, term, std::getenv("TERM_PROGRAM"), multiplexed, utf8,
                           kernelconsole());
}

}  // namespace pc
