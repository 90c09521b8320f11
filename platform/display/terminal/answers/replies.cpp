/*
 * Turns a terminal's raw escape sequences into facts and picks a way of drawing from them. A
 * sequence is told apart by its opening and final bytes, stripped of both, and its body goes to
 * the parser for that kind of answer. The parsers write into the caller's record, so facts gather
 * over several calls and the answers may come in any order. True means the sequence was
 * recognised, even when its values were dropped as unreasonable. The choice of drawing then reads
 * that record together with the setting and the multiplexer flag.
 */
#include "platform/display/terminal/answers/replies.h"

#include <cstring>

namespace pc {

// The image query transmits a 1x1 RGB pixel and asks (a=q) only whether it would be taken.
const char imagequery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
const char terminalqueries[] =
    "\x1b[?1;1;0S"
    "\x1b[?2;4;0S"
    "\x1b[14t"
    "\x1b[16t"
    "\x1b[c";

namespace {

constexpr int maxparameters = 32;
constexpr int largest = 100000;

// "n;n;...;n" with nothing else in it, an empty one read as 0 ("62;" is a class and no
// features); false for anything else, no digit at all, or a number over largest.
bool numbers(std::string_view text, int* value, int& count) {
    count = 0;
    int v = 0;
    bool digits = false;
    for (char c : text) {
        if (c == ';') {
            // One slot stays free for the last number, which has no semicolon after it: with 31
            // stored, another semicolon is refused, so the final store lands at index 31 at most.
            if (count == maxparameters - 1) return false;
            value[count++] = v;
            v = 0;
        } else if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            // Tested after each digit, so v is at most 100000 before the next multiplication and
            // the int cannot overflow, however long the digits run.
            if (v > largest) return false;
            digits = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    value[count++] = v;
    return true;
}

bool sensible(int v, int most) { return v > 0 && v <= most; }

bool attributes(std::string_view body, terminalreplies& facts) {
    int v[maxparameters];
    int n = 0;
    if (!numbers(body, v, n)) return false;
    facts.attributes = true;
    // The first is the terminal's class; the features follow it.
    for (int i = 1; i < n; ++i)
        if (v[i] == 4) facts.sixel = true;
    return true;
}

bool graphicsattribute(std::string_view body, terminalreplies& facts) {
    int v[maxparameters];
    int n = 0;
    // A refusal ("1;3": no such item) carries no value.
    if (!numbers(body, v, n) || n < 2) return false;
    if (v[0] == 1 && n <= 3) {
        if (n == 3 && v[1] == 0 && sensible(v[2], 65536)) facts.colourregisters = v[2];
        return true;
    }
    if (v[0] == 2 && n <= 4) {
        // Width and height are stored together or not at all, so one bad number cannot leave a
        // mixed pair.
        if (n == 4 && v[1] == 0 && sensible(v[2], 65535) && sensible(v[3], 65535)) {
            facts.sixelwidth = v[2];
            facts.sixelheight = v[3];
        }
        return true;
    }
    return false;
}

bool windowreport(std::string_view body, terminalreplies& facts) {
    int v[maxparameters];
    int n = 0;
    // Other reports also end in t; those with a different first number are not taken as answers.
    if (!numbers(body, v, n) || n != 3 || (v[0] != 4 && v[0] != 6)) return false;
    if (v[0] == 4 && sensible(v[1], 65535) && sensible(v[2], 65535)) {
        facts.areaheight = v[1];
        facts.areawidth = v[2];
    }
    // Height comes first: "6;13;6" gives a cell 13 high and 6 wide.
    if (v[0] == 6 && sensible(v[1], 1000) && sensible(v[2], 1000)) {
        facts.cellheight = v[1];
        facts.cellwidth = v[2];
    }
    return true;
}

// ESC _ G <keys> ; <message> ESC \ : ours when the keys hold i=31.
bool imageanswer(std::string_view body, terminalreplies& facts) {
    std::size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos) return false;
    std::string_view keys = body.substr(0, semicolon);
    std::string_view message = body.substr(semicolon + 1);
    bool ours = false;
    while (!keys.empty()) {
        std::size_t comma = keys.find(',');
        std::string_view key = keys.substr(0, comma);
        // The whole key is compared, so "i=310" does not match.
        if (key == "i=31") ours = true;
        keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
    }
    if (!ours) return false;
    // Assigned, not just set: any message but OK clears an earlier yes.
    facts.imageprotocol = message == "OK";
    return true;
}

}  // namespace

bool readreply(std::string_view s, terminalreplies& facts) {
    // Three bytes at least, or the size() - 3 below would wrap round.
    if (s.size() < 3 || s[0] != '\x1b') return false;
    if (s[1] == '[') {
        std::string_view body = s.substr(2, s.size() - 3);
        char final = s.back();
        // Tested before the question mark, which window reports do not carry.
        if (final == 't') return windowreport(body, facts);
        if (body.empty() || body[0] != '?') return false;
        if (final == 'c') return attributes(body.substr(1), facts);
        if (final == 'S') return graphicsattribute(body.substr(1), facts);
        return false;
    }
    if (s[1] == '_' && s.size() >= 5 && s[2] == 'G' && s.substr(s.size() - 2) == "\x1b\\")
        return imageanswer(s.substr(3, s.size() - 5), facts);
    return false;
}

bool insidemultiplexer(const char* tmux, const char* sty, const char* term) {
    // A variable set to an empty string counts as unset.
    if ((tmux != nullptr && *tmux != 0) || (sty != nullptr && *sty != 0)) return true;
    if (term == nullptr) return false;
    return std::strncmp(term, "screen", 6) == 0 || std::strncmp(term, "tmux", 4) == 0;
}

pixelmode choosepixelmode(terminalpixels setting, const terminalreplies& replies,
                          bool multiplexer) {
    switch (setting) {
    case terminalpixels::cells: return pixelmode::cells;
    case terminalpixels::sixel: return pixelmode::sixel;
    case terminalpixels::protocol: return pixelmode::protocol;
    case terminalpixels::automatic: break;
    }
    if (replies.cellwidth <= 0 || replies.cellheight <= 0) return pixelmode::cells;
    // With a 6 x 13 cell and both kinds answered, this gives the protocol outside a multiplexer
    // and falls through to sixel inside one.
    if (replies.imageprotocol && !multiplexer) return pixelmode::protocol;
    if (replies.sixel) return pixelmode::sixel;
    return pixelmode::cells;
}

}  // namespace pc
