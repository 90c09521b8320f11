// What the key decoder hands out, kept for a test to look at: the keys, Ctrl-C and Ctrl-Z,
// and the sequences that are no key, read into the terminal's answers or, when they are none,
// kept as they came.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/terminal/answers/replies.h"
#include "platform/display/terminal/keydecoder.h"

struct decodersink : pc::keysink {
    std::vector<pc::keystroke> keys;
    int interrupts = 0;
    int suspends = 0;
    pc::terminalreplies facts;
    std::vector<std::string> unread;  // sequences handed out that are no answer
    void key(pc::keystroke k) override { keys.push_back(k); }
    void interrupt() override { ++interrupts; }
    void suspend() override { ++suspends; }
    void reply(std::string_view s) override {
        if (!pc::readreply(s, facts)) unread.emplace_back(s);
    }
};
