// The terminal key decoder: bytes a terminal sends in, PC keystrokes out. A pure push parser
// (no file descriptors, no clock of its own): the caller passes the time with every call, so
// the same code serves the terminal, the tests and the fuzzer.
//
// Understood: plain characters (UTF-8, or Latin-1 when the locale is not UTF-8) that code page
// 437 has; Backspace as 8 or 127, Enter as CR or LF, Tab; the cursor and editing keys and F1
// to F12 with Shift, Ctrl or Alt in the forms of xterm (CSI A, SS3 P, CSI 1;5P, CSI 15;2~),
// VT220 (CSI 11~ .. CSI 24~, CSI 1~ .. CSI 6~), the Linux console (CSI [A .. CSI [E) and rxvt
// (CSI 7~ 8~, CSI 25~ .. 34~ for Shift-F3..F10, the $ ^ @ suffixes); and the terminal's own key
// strings taught with learn(). Sequences that are no key are dropped whole, and the
// terminal's answers among them (CSI with a private marker or an unknown final, and the
// strings ESC P, ESC _, ESC ], ESC ^, ESC X up to ST or BEL) are handed to reply() instead.
//
// Time: a lone ESC, or ESC and one byte, not followed within the escape delay is the ESC key
// (and that byte); a key sequence cut short by the delay is no key. What can only be an
// answer (a CSI with a private marker, a string) never runs out of time: it waits for its end
// however slowly the link brings it, bounded in size. So does a sequence cut short by the
// delay that may still become one of the answers the front-end asks for (ESC [, or the start
// of a window report ESC [ 4 ; h ; w t or ESC [ 6 ; h ; w t): the link split it, nobody
// typed it. A byte that cannot go on with such an answer ends the wait for it and is a key of
// its own. While the front-end awaits answers it has asked for, nothing that starts with ESC
// is decided before that wait is over, since the answer may have been split right after its
// ESC.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine/machine.h"

namespace pc {

class keysink {
public:
    virtual void key(keystroke k) = 0;
    virtual void interrupt() = 0;  // Ctrl-C, byte 03h: the user wants out
    virtual void suspend() = 0;    // Ctrl-Z, byte 1Ah: the user wants the shell for a while
    // A whole sequence that is no key (ESC included), such as the answer to a query. One
    // longer than maxreply bytes is dropped without being handed out.
    virtual void reply(std::string_view sequence) { (void)sequence; }

protected:
    ~keysink() = default;
};

// A lone ESC is the ESC key once this long has passed without a byte following it, unless
// ESCDELAY says otherwise: long enough for a key whose bytes a slow link brings apart, as
// terminal editors wait.
constexpr long escapedelay_ms = 100;
// The longest answer handed to keysink::reply.
constexpr std::size_t maxreply = 256;

// The escape delay an ESCDELAY setting asks for, in milliseconds as curses programs read it
// (a whole number from 0, decimal, octal with 0 or hexadecimal with 0x); escapedelay_ms when
// the setting is null or no such number.
long escapedelayfrom(const char* setting);

class keydecoder {
public:
    explicit keydecoder(bool utf8 = true, long escapedelay = escapedelay_ms)
        : utf8_(utf8), escapedelay_(escapedelay) {}

    // Teach the decoder one of the running terminal's key strings (from terminfo). It wins
    // over the built-in forms. Strings that do not start with ESC, or too long, are ignored.
    void learn(std::string_view sequence, keystroke k);

    // Bytes read at time now_ms. A pending ESC older than the escape delay is given out first.
    void feed(const std::uint8_t* bytes, std::size_t count, long now_ms, keysink& out);

    // Answers to queries just written are due until until_ms (or until answered() is called):
    // meanwhile no pending escape is taken as keys.
    void awaitanswers(long until_ms) { answersdue_ms_ = until_ms; }
    void answered() { answersdue_ms_ = -1; }
    bool awaiting() const { return answersdue_ms_ >= 0; }

    // Milliseconds until a pending escape must be decided (expire); -1 when nothing pending
    // is decided by time.
    long timeout_ms(long now_ms) const;
    // Decide a pending escape that has waited the escape delay: ESC, then the bytes after it
    // as plain characters; or, when it may still become an answer, wait for the rest of it.
    void expire(long now_ms, keysink& out);

private:
    enum class state : std::uint8_t { ground, escape, csi, ss3, string, stringesc, utf8, overlong };
    static constexpr std::size_t maxsequence = 32;
    static constexpr std::size_t maxlearned = 48;

    struct learnedkey {
        std::array<char, maxsequence> bytes{};
        std::uint8_t length = 0;
        keystroke key;
    };

    // One routine per state, each given the next byte.
    void inground(std::uint8_t b, long now_ms, keysink& out);
    void inescape(std::uint8_t b, long now_ms, keysink& out);
    void insequence(std::uint8_t b, long now_ms, keysink& out);  // CSI and SS3
    void instring(std::uint8_t b, long now_ms, keysink& out);
    void instringesc(std::uint8_t b, long now_ms, keysink& out);
    void inutf8(std::uint8_t b, long now_ms, keysink& out);
    void inoverlong(std::uint8_t b, long now_ms, keysink& out);

    void byte(std::uint8_t b, long now_ms, keysink& out);
    void begin(state s, std::uint8_t b, long now_ms);
    void plain(std::uint8_t b, keysink& out);
    void finish(keysink& out);
    void keepstring(std::uint8_t b);  // a string's byte, while seq_ has room
    void endstring(keysink& out);
    void abandon();
    void flushpending(keysink& out);
    bool privatemarker() const;  // the pending CSI has a private marker
    bool answeronly() const;
    bool mayanswer(std::uint8_t next) const;  // the sequence, and next after it, may be an answer
    long deadline() const;                    // when what is pending is decided; -1 never by time

    bool utf8_;
    long escapedelay_;
    state state_ = state::ground;
    std::array<std::uint8_t, maxreply> seq_{};
    std::size_t length_ = 0;
    long stamp_ms_ = 0;
    char32_t codepoint_ = 0;
    int continuation_ = 0;
    bool stringfull_ = false;  // the string outgrew seq_: swallowed, not handed out
    bool split_ = false;       // the CSI outlived the delay: only an answer may go on with it
    long answersdue_ms_ = -1;
    std::array<learnedkey, maxlearned> learned_{};
    std::size_t learnedcount_ = 0;
};

// The keystroke a complete escape sequence stands for (ESC included); ascii 0 and scan 0
// when it stands for no PC key. Exposed for the decoder's tests.
keystroke decodesequence(std::string_view sequence);

}  // namespace pc
