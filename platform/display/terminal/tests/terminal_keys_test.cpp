// The terminal key decoder: byte sequences of the common terminals to PC keystrokes, and the
// timing that tells a lone ESC from the start of a sequence.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/display/terminal/keydecoder.h"
#include "platform/display/terminal/tests/decodersink.h"
#include "platform/display/terminal/tests/shownbytes.h"
#include "platform/machine/keytable.h"

namespace {

using pc::keystroke;

using ::shown;  // the bytes; keys below

std::string shown(const std::vector<keystroke>& keys) {
    std::string s;
    for (keystroke k : keys) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02X/%02X ", k.ascii, k.scan);
        s += buf;
    }
    return s;
}

// Everything fed at once, then time enough for any pending ESC to be decided.
std::vector<keystroke> decode(const std::string& bytes, bool utf8 = true) {
    pc::keydecoder d(utf8);
    decodersink out;
    d.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0, out);
    d.expire(1000, out);
    return out.keys;
}

struct keycase {
    const char* what;
    std::string bytes;
    std::vector<keystroke> keys;
};

keystroke ext(std::uint8_t scan) { return {0, scan}; }

const keystroke esc{27, 0x01}, enter{13, 0x1C}, backspace{8, 0x0E}, tab{9, 0x0F};
const keystroke up = ext(0x48), down = ext(0x50), right = ext(0x4D), left = ext(0x4B);
const keystroke home = ext(0x47), end = ext(0x4F), ins = ext(0x52), del = ext(0x53);
const keystroke pgup = ext(0x49), pgdn = ext(0x51);

const std::vector<keycase> cases = {
    {"letters and digits", "aZ7", {{'a', 0x1E}, {'Z', 0x2C}, {'7', 0x08}}},
    {"Backspace as DEL", "\x7f", {backspace}},
    {"Backspace as BS", "\x08", {backspace}},
    {"Enter as CR", "\r", {enter}},
    {"Enter as LF", "\n", {enter}},
    {"Tab", "\t", {tab}},
    {"keypad Enter", "\x1bOM", {enter}},

    {"xterm F1..F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(0x3B), ext(0x3C), ext(0x3D), ext(0x3E)}},
    {"xterm F5..F12",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
     {ext(0x3F), ext(0x40), ext(0x41), ext(0x42), ext(0x43), ext(0x44), ext(0x85), ext(0x86)}},
    {"xterm Shift-F1, Ctrl-F2, Alt-F4",
     "\x1b[1;2P\x1b[1;5Q\x1b[1;3S",
     {ext(0x54), ext(0x5F), ext(0x6B)}},
    {"xterm Shift-F10, Ctrl-F5, Alt-F9",
     "\x1b[21;2~\x1b[15;5~\x1b[20;3~",
     {ext(0x5D), ext(0x62), ext(0x70)}},
    {"xterm modified F11, F12",
     "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;5~\x1b[23;3~\x1b[24;3~",
     {ext(0x87), ext(0x88), ext(0x89), ext(0x8A), ext(0x8B), ext(0x8C)}},
    {"Alt outranks Ctrl outranks Shift", "\x1b[21;8~\x1b[21;6~", {ext(0x71), ext(0x67)}},
    {"SS3 with a modifier (konsole)", "\x1bO2P\x1bO5S", {ext(0x54), ext(0x61)}},
    {"VT220 F1..F4",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
     {ext(0x3B), ext(0x3C), ext(0x3D), ext(0x3E)}},
    {"Linux console F1..F5",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {ext(0x3B), ext(0x3C), ext(0x3D), ext(0x3E), ext(0x3F)}},
    {"rxvt Shift-F3..Shift-F10",
     "\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
     {ext(0x56), ext(0x57), ext(0x58), ext(0x59), ext(0x5A), ext(0x5B), ext(0x5C), ext(0x5D)}},
    {"rxvt Shift-F11, Ctrl-F1, Ctrl-F10, Ctrl-Shift-F12",
     "\x1b[23$\x1b[11^\x1b[21^\x1b[24@",
     {ext(0x87), ext(0x5E), ext(0x67), ext(0x8A)}},

    {"CSI cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F", {up, down, right, left, home, end}},
    {"SS3 cursor keys", "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF", {up, down, right, left, home, end}},
    {"modified cursor keys are the keys",
     "\x1b[1;5C\x1b[1;2D\x1b[b\x1bOa",
     {right, left, down, up}},
    {"editing keys",
     "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~",
     {home, ins, del, end, pgup, pgdn, home, end}},
    {"Shift-Tab", "\x1b[Z", {ext(0x0F)}},

    {"UTF-8 that the code page has",
     "\xc3\xa9\xe2\x96\x91\xce\xb1",
     {pc::characterkey(0x82), pc::characterkey(0xB0), pc::characterkey(0xE0)}},
    {"UTF-8 that it has not is dropped",
     "\xe2\x82\xac"
     "a\xf0\x9f\x98\x80",
     {{'a', 0x1E}}},
    {"stray continuation bytes are dropped",
     "\x80\xbf"
     "b",
     {{'b', 0x30}}},

    {"keys run together", "a\x1b[Ab", {{'a', 0x1E}, up, {'b', 0x30}}},
    {"unknown sequences are dropped whole", "\x1b[99~\x1b[<0;3;4M\x1b[?1;2cx", {{'x', 0x2D}}},
    {"ESC ESC [A: ESC, then Up", "\x1b\x1b[A", {esc, up}},
    {"ESC before a character: ESC, then the character", "\x1bq", {esc, {'q', 0x10}}},
    {"a control byte cuts a sequence short", "\x1b[1\r", {enter}},
    {"an over-long sequence is dropped", "\x1b[" + std::string(40, '1') + "~y", {{'y', 0x15}}},
};

TEST(terminalkeys, sequencestokeys) {
    for (const keycase& c : cases) {
        std::vector<keystroke> got = decode(c.bytes);
        EXPECT_EQ(shown(got), shown(c.keys)) << c.what << ": " << shown(c.bytes);
    }
}

TEST(terminalkeys, sequencesplitacrossreadsinsidethedelay) {
    pc::keydecoder d;
    decodersink out;
    const std::string parts[] = {"\x1b", "[", "2", "1;", "2", "~"};
    long t = 0;
    for (const std::string& p : parts) {
        d.feed(reinterpret_cast<const std::uint8_t*>(p.data()), p.size(), t, out);
        t += 10;
    }
    d.expire(t + 1000, out);
    EXPECT_EQ(shown(out.keys), shown({ext(0x5D)}));
}

TEST(terminalkeys, loneescapeisescapeafterthedelay) {
    pc::keydecoder d;
    decodersink out;
    const std::uint8_t e = 0x1B;
    EXPECT_EQ(d.timeout_ms(0), -1);
    d.feed(&e, 1, 1000, out);
    long wait = d.timeout_ms(1000);
    EXPECT_EQ(wait, 100) << "a lone ESC is decided after 100 ms";
    d.expire(1000 + wait - 1, out);
    EXPECT_TRUE(out.keys.empty()) << "decided before the delay";
    d.expire(1000 + wait, out);
    EXPECT_EQ(shown(out.keys), shown({esc}));
    EXPECT_EQ(d.timeout_ms(2000), -1);
}

TEST(terminalkeys, escapefollowedquicklyisasequence) {
    pc::keydecoder d;
    decodersink out;
    const std::uint8_t e = 0x1B, rest[] = {'[', 'A'};
    d.feed(&e, 1, 0, out);
    d.feed(rest, 2, 5, out);
    EXPECT_EQ(shown(out.keys), shown({up}));
}

TEST(terminalkeys, escapefollowedlateiskeysofitsown) {
    pc::keydecoder d;
    decodersink out;
    const std::uint8_t e = 0x1B, rest[] = {'[', 'A'};
    d.feed(&e, 1, 0, out);
    d.feed(rest, 2, 200, out);  // no expire call in between: feed decides the old ESC first
    EXPECT_EQ(shown(out.keys), shown({esc, {'[', 0x1A}, {'A', 0x1E}}));
}

// A slow link brings a key's bytes apart: within the delay they are still the key, so F10 on
// the command keys screen or an arrow at the word prompt is never taken for ESC.
void splitafterescape(pc::keydecoder& d, const std::string& key, long gap, decodersink& out) {
    const std::uint8_t e = 0x1B;
    d.feed(&e, 1, 1000, out);
    for (long t = 1000; t < 1000 + gap; t += 10) d.expire(t, out);
    d.feed(reinterpret_cast<const std::uint8_t*>(key.data()) + 1, key.size() - 1, 1000 + gap, out);
    d.expire(1000 + gap + 1000, out);
}

TEST(terminalkeys, akeysplitbyaslowlinkwithinthedelayisthekey) {
    const keycase keys[] = {
        {"F10", "[21~", {ext(0x44)}},
        {"Left", "[D", {left}},
        {"SS3 F1", "OP", {ext(0x3B)}},
    };
    for (const keycase& k : keys) {
        for (long gap : {60L, 90L}) {
            SCOPED_TRACE(std::string(k.what) + ", " + std::to_string(gap) + " ms apart");
            pc::keydecoder d;
            decodersink out;
            splitafterescape(d, k.bytes, gap, out);
            EXPECT_EQ(shown(out.keys), shown(k.keys));
        }
    }
}

// ESCDELAY, as curses programs read it, sets the delay for slower links, or faster keys.
TEST(terminalkeys, escdelaysetsthedelay) {
    struct settingcase {
        const char* setting;
        long delay;
    };
    const settingcase settings[] = {
        {"250", 250},  {"0", 0},    {"1000", 1000}, {"0x20", 32}, {nullptr, 100},       {"", 100},
        {"fast", 100}, {"-5", 100}, {"25ms", 100},  {"2.5", 100}, {"99999999999", 100},
    };
    for (const settingcase& c : settings)
        EXPECT_EQ(pc::escapedelayfrom(c.setting), c.delay) << (c.setting ? c.setting : "(unset)");

    // 250 ms: F10 with its bytes 200 ms apart is F10; a lone ESC is ESC after 250 ms.
    pc::keydecoder slow(true, 250);
    decodersink out;
    splitafterescape(slow, "[21~", 200, out);
    EXPECT_EQ(shown(out.keys), shown({ext(0x44)}));
    const std::uint8_t e = 0x1B;
    slow.feed(&e, 1, 5000, out);
    EXPECT_EQ(slow.timeout_ms(5000), 250);
    slow.expire(5249, out);
    EXPECT_EQ(out.keys.size(), 1u) << "ESC decided before 250 ms";
    slow.expire(5250, out);
    EXPECT_EQ(shown(out.keys), shown({ext(0x44), esc}));

    // 0: ESC at once, and a key that comes whole is still the key.
    pc::keydecoder quick(true, 0);
    decodersink q;
    const std::string f10 = "[21~";
    quick.feed(reinterpret_cast<const std::uint8_t*>(f10.data()), f10.size(), 0, q);
    quick.feed(&e, 1, 10, q);
    EXPECT_EQ(quick.timeout_ms(10), 0);
    quick.expire(10, q);
    EXPECT_EQ(shown(q.keys), shown({ext(0x44), esc}));
}

TEST(terminalkeys, unfinishedsequencegivesescapeandthebytes) {
    pc::keydecoder d;
    decodersink out;
    const std::uint8_t bytes[] = {0x1B, 'O'};
    d.feed(bytes, 2, 0, out);
    d.expire(pc::escapedelay_ms, out);
    EXPECT_EQ(shown(out.keys), shown({esc, {'O', 0x18}}));
}

TEST(terminalkeys, controlcandcontrolzarenotkeys) {
    pc::keydecoder d;
    decodersink out;
    const std::uint8_t bytes[] = {'a', 0x03, 0x1A, 'b'};
    d.feed(bytes, 4, 0, out);
    EXPECT_EQ(out.interrupts, 1);
    EXPECT_EQ(out.suspends, 1);
    EXPECT_EQ(shown(out.keys), shown({{'a', 0x1E}, {'b', 0x30}}));
}

TEST(terminalkeys, learnedstringswinoverthebuiltinforms) {
    pc::keydecoder d;
    decodersink out;
    d.learn("\x1b[M", pc::functionkey(1, pc::modifier::none));    // no built-in meaning
    d.learn("\x1b[11~", pc::functionkey(5, pc::modifier::none));  // overrides VT220 F1
    d.learn("kf1", pc::functionkey(9, pc::modifier::none));       // not an escape: ignored
    const std::string bytes = "\x1b[M\x1b[11~kf1";
    d.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0, out);
    EXPECT_EQ(shown(out.keys),
              shown({ext(0x3B), ext(0x3F), {'k', 0x25}, {'f', 0x21}, {'1', 0x02}}));
}

TEST(terminalkeys, latin1whenthelocaleisnotutf8) {
    EXPECT_EQ(shown(decode("\xe9\xa3", false)),
              shown({pc::characterkey(0x82), pc::characterkey(0x9C)}));
    EXPECT_EQ(shown(decode("\xe9", true)), "") << "a lone lead byte is no character in UTF-8";
}

// Random bytes in random pieces: the decoder must never overrun its buffer (the sanitizer
// build watches) and always come back to rest once the delay has passed.
TEST(terminalkeys, randombytesleavethedecoderatrest) {
    std::mt19937 rng(7);
    pc::keydecoder d;
    decodersink out;
    d.learn("\x1b[M", pc::functionkey(1, pc::modifier::none));
    std::vector<std::uint8_t> bytes(64);
    long t = 0;
    for (int round = 0; round < 5000; ++round) {
        std::size_t n = rng() % bytes.size();
        for (std::size_t i = 0; i < n; ++i) {
            unsigned r = rng() % 8;
            bytes[i] = r == 0   ? 0x1B
                       : r == 1 ? static_cast<std::uint8_t>("[O;~1$^P"[rng() % 8])
                                : static_cast<std::uint8_t>(rng());
        }
        d.feed(bytes.data(), n, t, out);
        t += static_cast<long>(rng() % 40);
    }
    d.expire(t + pc::escapedelay_ms, out);
    EXPECT_EQ(d.timeout_ms(t + pc::escapedelay_ms), -1);
    EXPECT_FALSE(out.keys.empty());
}

}  // namespace
