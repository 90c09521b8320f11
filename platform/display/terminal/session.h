// The terminal's life: raw mode and the alternate screen while the machine is shown, and the
// terminal given back exactly as it was found on every way out (normal end, Ctrl-C, SIGTERM,
// SIGHUP, fatal signals), on suspension (Ctrl-Z, SIGTSTP) and taken again on resume.
// Signals only set flags and wake the front-end through a self-pipe; the one exception is
// giving the terminal back, which the handlers do themselves with async-signal-safe calls.
#pragma once
#include <cstddef>

#include "platform/display/terminal/colour.h"

namespace pc {

constexpr std::size_t keystringsize = 32;

struct terminalfacts {
    bool utf8 = true;  // the locale's character set is UTF-8
    colourdepth depth = colourdepth::ansi16;
};

// The terminfo key strings to look up (names such as "kf1", "kcuu1") and where each goes:
// the running terminal's sequence, or an empty string when it has none.
struct keystringquery {
    const char* const* names;
    char (*strings)[keystringsize];
    std::size_t count;
};

// Takes the terminal: raw mode, the alternate screen, cursor hidden, signal handlers. False,
// with nothing changed, when standard input or output is not a terminal.
bool terminalenter(terminalfacts& facts, const keystringquery& keys);
// Gives the terminal back as it was. Harmless when not entered. Async-signal-safe.
void terminalleave();
// Suspends the program the way Ctrl-Z does in a shell: the terminal given back, the process
// stopped; on return the terminal has been taken again and the caller must redraw it all.
void terminalsuspend();

// Events that arrived through signals since the last call.
enum : unsigned { terminalresized = 1, terminalresumed = 2 };
unsigned terminalevents();
// The self-pipe the signal handlers write to; poll it together with standard input, and when
// it is readable empty it with terminalwoken() (terminalevents() does not read it, so that a
// page shown without a signal costs no read).
int terminalwakefd();
void terminalwoken();

// Size in cells; 80 x 24 when the terminal will not tell.
void terminalsize(int& cols, int& rows);
// The text area in pixels as the terminal's driver knows it; 0 x 0 when it does not.
void terminalpixelsize(int& width, int& height);

// Bytes written before the screen is given back, on every way out (modes the front-end set
// after taking the terminal). Must stay valid while the terminal is taken; null for none.
void terminalalsoleave(const char* bytes);

// Writes all of it to the terminal, in one write() unless the terminal takes less.
void terminalwrite(const char* data, std::size_t count);

}  // namespace pc
