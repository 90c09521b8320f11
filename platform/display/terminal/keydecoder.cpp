#include "platform/display/terminal/keydecoder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/charset/cp437.h"
#include "platform/machine/keytable.h"

namespace pc {
namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr keystroke nokey{};

// xterm's modifier parameter is 1 + (shift 1, alt 2, ctrl 4, meta 8). A PC key carries one
// modifier; Alt outranks Ctrl, Ctrl outranks Shift, as the BIOS checks them.
modifier xtermmodifier(int parameter) {
    if (parameter < 2) return modifier::none;
    int bits = parameter - 1;
    if (bits & 2) return modifier::alt;
    if (bits & 4) return modifier::ctrl;
    if (bits & 1) return modifier::shift;
    return modifier::none;
}

bool isfinal(std::uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || b == '$';  // rxvt ends shifted keys with $
}

// The numbered keys, CSI n ~: editing keys and function keys of the VT220 and its
// descendants. 25 to 34 are the VT220's F13..F20, which rxvt and the Linux console send for
// Shift-F3..Shift-F10 (their Shift-F1 and Shift-F2 are F11 and F12 themselves).
keystroke tildekey(int n, modifier m) {
    switch (n) {
    case 1:
    case 7: return extendedkey(pckey::home);
    case 2: return extendedkey(pckey::ins);
    case 3: return extendedkey(pckey::del);
    case 4:
    case 8: return extendedkey(pckey::end);
    case 5: return extendedkey(pckey::pgup);
    case 6: return extendedkey(pckey::pgdn);
    default: break;
    }
    if (n >= 11 && n <= 15) return functionkey(n - 10, m);
    if (n >= 17 && n <= 21) return functionkey(n - 11, m);
    if (n == 23 || n == 24) return functionkey(n - 12, m);
    if (m == modifier::none) {
        if (n == 25 || n == 26) return functionkey(n - 22, modifier::shift);
        if (n == 28 || n == 29) return functionkey(n - 23, modifier::shift);
        if (n >= 31 && n <= 34) return functionkey(n - 24, modifier::shift);
    }
    return nokey;
}

// Keys named by a final letter: CSI A, SS3 A, CSI 1;5A, SS3 P, CSI 1;2P. Modifiers on the
// cursor keys are dropped: the PC's Ctrl-arrows mean nothing to the system.
keystroke letterkey(char final, modifier m) {
    switch (final) {
    case 'A':
    case 'a': return extendedkey(pckey::up);
    case 'B':
    case 'b': return extendedkey(pckey::down);
    case 'C':
    case 'c': return extendedkey(pckey::right);
    case 'D':
    case 'd': return extendedkey(pckey::left);
    case 'H': return extendedkey(pckey::home);
    case 'F': return extendedkey(pckey::end);
    case 'P': return functionkey(1, m);
    case 'Q': return functionkey(2, m);
    case 'R': return functionkey(3, m);
    case 'S': return functionkey(4, m);
    default: return nokey;
    }
}

// ESC [, or a beginning of one of the window reports the front-end asks for: ESC [ 4 ; h ; w t
// and ESC [ 6 ; h ; w t (s from its ESC).
bool windowreportstart(std::string_view s) {
    if (s.size() < 2 || s[0] != static_cast<char>(esc) || s[1] != '[') return false;
    if (s.size() == 2) return true;
    if (s[2] != '4' && s[2] != '6') return false;
    int fields = 1;
    bool digits = true;  // the field so far has a digit
    for (std::size_t i = 3; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ';' && digits && fields < 3) {
            ++fields;
            digits = false;
        } else if (c >= '0' && c <= '9' && fields > 1) {
            digits = true;
        } else {
            return c == 't' && digits && fields == 3 && i + 1 == s.size();
        }
    }
    return true;
}

// Up to four numeric parameters "n;n;n;n"; an empty one reads as 0.
struct parameters {
    int value[4] = {0, 0, 0, 0};
    int count = 0;
    bool valid = true;
};

parameters readparameters(std::string_view text) {
    parameters p;
    if (text.empty()) return p;
    p.count = 1;
    for (char c : text) {
        if (c == ';') {
            if (p.count == 4) return parameters{{}, 0, false};
            ++p.count;
        } else if (c >= '0' && c <= '9') {
            int& v = p.value[p.count - 1];
            if (v < 1000) v = v * 10 + (c - '0');
        } else {
            p.valid = false;  // private markers (<, ?, =) and intermediates: not a key
        }
    }
    return p;
}

keystroke decodecsi(std::string_view body, char final) {
    if (!body.empty() && body[0] == '[') {  // Linux console F1..F5: CSI [ A .. CSI [ E
        if (body.size() == 1 && final >= 'A' && final <= 'E')
            return functionkey(final - 'A' + 1, modifier::none);
        return nokey;
    }
    parameters p = readparameters(body);
    if (!p.valid) return nokey;
    modifier m = p.count >= 2 ? xtermmodifier(p.value[1]) : modifier::none;
    switch (final) {
    case '~': return tildekey(p.value[0], m);
    case '$': return tildekey(p.value[0], modifier::shift);
    case '^':
    case '@': return tildekey(p.value[0], modifier::ctrl);
    case 'Z': return keystroke{0, 0x0F};  // Shift-Tab
    default: return letterkey(final, m);
    }
}

keystroke decodess3(std::string_view body, char final) {
    parameters p = readparameters(body);
    if (!p.valid || p.count > 1) return nokey;
    if (final == 'M') return characterkey(13);  // keypad Enter in application mode
    return letterkey(final, xtermmodifier(p.value[0]));
}

}  // namespace

keystroke decodesequence(std::string_view s) {
    if (s.size() < 3 || s[0] != static_cast<char>(esc)) return nokey;
    std::string_view body = s.substr(2, s.size() - 3);
    char final = s.back();
    if (s[1] == '[') return decodecsi(body, final);
    if (s[1] == 'O') return decodess3(body, final);
    return nokey;
}

long escapedelayfrom(const char* setting) {
    if (setting == nullptr) return escapedelay_ms;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(setting, &end, 0);
    if (end == setting || *end != 0 || errno == ERANGE || v < 0 ||
        v > std::numeric_limits<int>::max())
        return escapedelay_ms;
    return v;
}

void keydecoder::learn(std::string_view sequence, keystroke k) {
    if (sequence.size() < 2 || sequence.size() > maxsequence) return;
    if (sequence[0] != static_cast<char>(esc) || learnedcount_ == maxlearned) return;
    learnedkey& l = learned_[learnedcount_++];
    for (std::size_t i = 0; i < sequence.size(); ++i) l.bytes[i] = sequence[i];
    l.length = static_cast<std::uint8_t>(sequence.size());
    l.key = k;
}

void keydecoder::feed(const std::uint8_t* bytes, std::size_t count, long now_ms, keysink& out) {
    expire(now_ms, out);
    for (std::size_t i = 0; i < count; ++i) byte(bytes[i], now_ms, out);
}

// The pending CSI opens with a private marker: ESC [ ?, ESC [ >, ESC [ < or ESC [ =.
bool keydecoder::privatemarker() const { return length_ >= 3 && seq_[2] >= '<' && seq_[2] <= '?'; }

// A CSI with a private marker is a report, as is every string and a sequence longer than any
// key: no key starts so. So is a CSI the delay has split: it is a report or nothing.
bool keydecoder::answeronly() const {
    switch (state_) {
    case state::string:
    case state::stringesc:
    case state::overlong: return true;
    case state::csi: return split_ || privatemarker();
    default: return false;
    }
}

bool keydecoder::mayanswer(std::uint8_t next) const {
    if (privatemarker()) return true;
    char sequence[maxreply + 1];
    std::memcpy(sequence, seq_.data(), length_);
    sequence[length_] = static_cast<char>(next);
    return windowreportstart(std::string_view(sequence, length_ + 1));
}

long keydecoder::deadline() const {
    if (state_ == state::ground || answeronly()) return -1;
    long due = stamp_ms_ + escapedelay_;
    if (answersdue_ms_ >= 0 && state_ != state::utf8 && answersdue_ms_ > due) due = answersdue_ms_;
    return due;
}

long keydecoder::timeout_ms(long now_ms) const {
    long due = deadline();
    if (due < 0) return -1;
    return due > now_ms ? due - now_ms : 0;
}

void keydecoder::expire(long now_ms, keysink& out) {
    if (answersdue_ms_ >= 0 && now_ms >= answersdue_ms_) answersdue_ms_ = -1;
    long due = deadline();
    if (due < 0 || now_ms < due) return;
    std::string_view pending(reinterpret_cast<const char*>(seq_.data()), length_);
    if (state_ == state::csi && windowreportstart(pending)) {
        split_ = true;  // an answer the link split: its rest is awaited, however late
    } else {
        flushpending(out);
    }
}

// Only ESC, or ESC and one byte, can have been typed: a longer sequence the delay cut short
// came from the terminal and is no key.
void keydecoder::flushpending(keysink& out) {
    state was = state_;
    std::size_t length = length_;
    abandon();
    if (was == state::utf8 || length > 2) return;
    out.key(characterkey(27));
    if (length == 2) plain(seq_[1], out);
}

void keydecoder::abandon() {
    state_ = state::ground;
    length_ = 0;
    continuation_ = 0;
    split_ = false;
}

void keydecoder::begin(state s, std::uint8_t b, long now_ms) {
    state_ = s;
    seq_[length_++] = b;
    stamp_ms_ = now_ms;
}

void keydecoder::byte(std::uint8_t b, long now_ms, keysink& out) {
    switch (state_) {
    case state::ground: inground(b, now_ms, out); return;
    case state::escape: inescape(b, now_ms, out); return;
    case state::csi:
    case state::ss3: insequence(b, now_ms, out); return;
    case state::string: instring(b, now_ms, out); return;
    case state::stringesc: instringesc(b, now_ms, out); return;
    case state::utf8: inutf8(b, now_ms, out); return;
    case state::overlong: inoverlong(b, now_ms, out); return;
    }
}

void keydecoder::inground(std::uint8_t b, long now_ms, keysink& out) {
    if (b == esc) {
        length_ = 0;
        begin(state::escape, b, now_ms);
    } else if (utf8_ && b >= 0xC2 && b <= 0xF4) {
        state_ = state::utf8;
        continuation_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        codepoint_ = b & (0x3F >> continuation_);
        stamp_ms_ = now_ms;
    } else {
        plain(b, out);
    }
}

void keydecoder::inutf8(std::uint8_t b, long now_ms, keysink& out) {
    if ((b & 0xC0) != 0x80) {
        abandon();
        byte(b, now_ms, out);
        return;
    }
    codepoint_ = (codepoint_ << 6) | (b & 0x3F);
    if (--continuation_ == 0) {
        state_ = state::ground;
        int code = unicodetocp437(codepoint_);
        if (code > 0) out.key(characterkey(static_cast<std::uint8_t>(code)));
    }
}

void keydecoder::inescape(std::uint8_t b, long now_ms, keysink& out) {
    if (b == '[' || b == 'O') {
        begin(b == '[' ? state::csi : state::ss3, b, now_ms);
    } else if (b == 'P' || b == '_' || b == ']' || b == '^' ||
               b == 'X') {  // DCS, APC, OSC, PM, SOS
        begin(state::string, b, now_ms);
        stringfull_ = false;
    } else {
        // ESC before anything else is the ESC key, and the byte is a key of its own.
        abandon();
        out.key(characterkey(27));
        byte(b, now_ms, out);
    }
}

void keydecoder::insequence(std::uint8_t b, long now_ms, keysink& out) {
    if (b < 0x20 || b > 0x7E) {  // a control byte cuts the sequence short
        abandon();
        byte(b, now_ms, out);
        return;
    }
    if (split_ && !mayanswer(b)) {
        // No answer goes on so: the split sequence was nothing, and the byte is a key typed.
        abandon();
        byte(b, now_ms, out);
        return;
    }
    seq_[length_++] = b;
    stamp_ms_ = now_ms;
    if (state_ == state::csi && length_ == 3 && b == '[') return;  // Linux console
    if (isfinal(b)) {
        finish(out);
    } else if (length_ == maxreply) {
        abandon();
        state_ = state::overlong;
    }
}

// No answer holds a control byte but ESC (of ST) or BEL, and NUL (passed over): any other
// cuts the string short and is a key of its own, so Enter or Ctrl-C still act after a string
// that never ends.
void keydecoder::instring(std::uint8_t b, long now_ms, keysink& out) {
    if (b == 0) return;  // NUL, a terminal's filler, is no part of the string
    if (b < 0x20 && b != esc && b != 7) {
        abandon();
        byte(b, now_ms, out);
        return;
    }
    stamp_ms_ = now_ms;
    keepstring(b);
    if (b == esc) {
        state_ = state::stringesc;
    } else if (b == 7) {  // BEL ends an OSC
        endstring(out);
    }
}

void keydecoder::instringesc(std::uint8_t b, long now_ms, keysink& out) {
    if (b != '\\') {
        // No ST after the ESC: the string is cut short, and the ESC starts what follows.
        abandon();
        begin(state::escape, esc, now_ms);
        byte(b, now_ms, out);
        return;
    }
    keepstring(b);
    endstring(out);
}

void keydecoder::keepstring(std::uint8_t b) {
    if (length_ < maxreply) {
        seq_[length_++] = b;
    } else {
        stringfull_ = true;
    }
}

// The string has ended (ST or BEL): handed out whole, or swallowed when it outgrew seq_.
void keydecoder::endstring(keysink& out) {
    bool whole = !stringfull_;
    std::string_view s(reinterpret_cast<const char*>(seq_.data()), length_);
    abandon();
    if (whole) out.reply(s);
}

void keydecoder::inoverlong(std::uint8_t b, long now_ms, keysink& out) {
    // No key is this long: the rest of it is swallowed.
    if (b < 0x20 || b > 0x7E) {
        abandon();
        byte(b, now_ms, out);
    } else if (isfinal(b)) {
        abandon();
    }
}

void keydecoder::finish(keysink& out) {
    std::string_view s(reinterpret_cast<const char*>(seq_.data()), length_);
    abandon();
    for (std::size_t i = 0; i < learnedcount_; ++i) {
        const learnedkey& l = learned_[i];
        if (std::string_view(l.bytes.data(), l.length) == s) {
            out.key(l.key);
            return;
        }
    }
    keystroke k = decodesequence(s);
    if (k.ascii != 0 || k.scan != 0) {
        out.key(k);
    } else {
        out.reply(s);
    }
}

void keydecoder::plain(std::uint8_t b, keysink& out) {
    switch (b) {
    case 0: return;  // Ctrl-Space: no PC character
    case 3: out.interrupt(); return;
    case 26: out.suspend(); return;
    case 8:
    case 127: out.key(characterkey(8)); return;
    case 10:
    case 13: out.key(characterkey(13)); return;
    default: break;
    }
    if (b < 0x80) {
        out.key(characterkey(b));
        return;
    }
    if (utf8_) return;             // a stray continuation or an invalid lead byte
    int code = unicodetocp437(b);  // Latin-1: the byte is the code point
    if (code > 0) out.key(characterkey(static_cast<std::uint8_t>(code)));
}

}  // namespace pc
