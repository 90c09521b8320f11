// The terminal's answers to the start-up queries: real answers, as the key decoder frames them,
// read into what the terminal can do; keys typed among them still keys, answers never keys;
// and the choice of images or cells that follows from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/display/terminal/answers/replies.h"
#include "platform/display/terminal/keydecoder.h"
#include "platform/display/terminal/tests/decodersink.h"
#include "platform/display/terminal/tests/shownbytes.h"

namespace {

using pc::terminalreplies;

// Fed one byte at a time: the answers arrive split across reads as often as not.
decodersink read(const std::string& bytes) {
    pc::keydecoder d;
    decodersink r;
    for (char c : bytes) {
        auto b = static_cast<std::uint8_t>(c);
        d.feed(&b, 1, 0, r);
    }
    d.expire(1000, r);
    return r;
}

struct replycase {
    const char* terminal;
    std::string answers;
    bool sixel, protocol;
    int registers, cellw, cellh, areaw, areah;
    int sixelw = 0, sixelh = 0;
};

// Answers as the terminals named gave them to the start-up queries here (xterm 379, kitty
// 0.26, tmux 3.3a); the refusal's form is the image protocol's own.
const replycase replycases[] = {
    {"xterm -ti vt340", "\x1b[?1;0;256S\x1b[?63;1;2;4;6;9;15;16;22;28c", true, false, 256, 0, 0, 0,
     0},
    {"xterm -ti vt340, with its largest image",
     "\x1b[?1;0;1024S\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c", true, false, 1024, 0, 0,
     0, 0, 1000, 1000},
    {"xterm -ti vt340, window reports allowed",
     "\x1b[?1;0;1024S\x1b[4;390;600t\x1b[6;13;6t\x1b[?63;1;2;4;6;9;15;16;22;28c", true, false, 1024,
     6, 13, 600, 390},
    {"xterm (vt420)", "\x1b[?1;3S\x1b[?2;3S\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", false, false, 0,
     0, 0, 0, 0},
    {"xterm -ti vt100", "\x1b[?1;3S\x1b[?2;3S\x1b[?1;2c", false, false, 0, 0, 0, 0, 0},
    {"tmux", "\x1b[?1;2c", false, false, 0, 0, 0, 0, 0},
    {"VT132: its class is 4, not a sixel feature", "\x1b[?4;6c", false, false, 0, 0, 0, 0, 0},
    {"kitty: no colour registers, class 62 and no features",
     "\x1b_Gi=31;OK\x1b\\\x1b[4;400;639t\x1b[6;20;9t\x1b[?62;c", false, true, 0, 9, 20, 639, 400},
    {"image protocol refuses", "\x1b_Gi=31;EINVAL:Zero width/height not allowed\x1b\\\x1b[?62;c",
     false, false, 0, 0, 0, 0, 0},
    {"a zero-sized cell is not believed", "\x1b[6;0;0t\x1b[?62;4c", true, false, 0, 0, 0, 0, 0},
    {"a zero-sized largest image is not believed", "\x1b[?2;0;0;900S\x1b[?62;4c", true, false, 0, 0,
     0, 0, 0},
};

TEST(terminalreplies, realanswersgivethefactsandnokeys) {
    for (const replycase& c : replycases) {
        decodersink r = read(c.answers);
        SCOPED_TRACE(std::string(c.terminal) + ": " + shown(c.answers));
        EXPECT_TRUE(r.keys.empty());
        EXPECT_TRUE(r.unread.empty()) << shown(r.unread.empty() ? "" : r.unread.front());
        EXPECT_TRUE(r.facts.attributes);
        EXPECT_EQ(r.facts.sixel, c.sixel);
        EXPECT_EQ(r.facts.imageprotocol, c.protocol);
        EXPECT_EQ(r.facts.colourregisters, c.registers);
        EXPECT_EQ(r.facts.cellwidth, c.cellw);
        EXPECT_EQ(r.facts.cellheight, c.cellh);
        EXPECT_EQ(r.facts.areawidth, c.areaw);
        EXPECT_EQ(r.facts.areaheight, c.areah);
        EXPECT_EQ(r.facts.sixelwidth, c.sixelw);
        EXPECT_EQ(r.facts.sixelheight, c.sixelh);
    }
}

TEST(terminalreplies, keystypedamongtheanswersstaykeys) {
    // "a", the answers, Up, "b", a lone ESC.
    decodersink r = read("a\x1b_Gi=31;OK\x1b\\\x1b[A\x1b[?63;4cb\x1b");
    ASSERT_EQ(r.keys.size(), 4u);
    EXPECT_EQ(r.keys[0].ascii, 'a');
    EXPECT_EQ(r.keys[1].scan, 0x48);  // Up
    EXPECT_EQ(r.keys[2].ascii, 'b');
    EXPECT_EQ(r.keys[3].ascii, 27);
    EXPECT_TRUE(r.facts.imageprotocol);
    EXPECT_TRUE(r.facts.sixel);
}

TEST(terminalreplies, stringsthatarenoanswerareswallowedwhole) {
    struct stringcase {
        const char* what;
        std::string bytes;
    };
    const stringcase cases[] = {
        {"another program's image answer", "\x1b_Gi=7;OK\x1b\\"},
        {"a colour report ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07"},
        {"a DCS status string", "\x1bP1$r0m\x1b\\"},
        {"an answer longer than any kept", "\x1bP" + std::string(600, 'x') + "\x1b\\"},
        {"a string with a backslash inside", "\x1b_Gi=31;E\\x\x1b\\"},
    };
    for (const stringcase& c : cases) {
        decodersink r = read(c.bytes + "z");
        SCOPED_TRACE(std::string(c.what) + ": " + shown(c.bytes.substr(0, 40)));
        ASSERT_EQ(r.keys.size(), 1u);
        EXPECT_EQ(r.keys[0].ascii, 'z');
        EXPECT_FALSE(r.facts.imageprotocol);
    }
}

TEST(terminalreplies, astringcutshortgivesthefollowingsequence) {
    // No ST: the ESC that follows starts the next sequence, which is a key.
    decodersink r = read("\x1b_Gi=31;OK\x1b[B");
    ASSERT_EQ(r.keys.size(), 1u);
    EXPECT_EQ(r.keys[0].scan, 0x50);  // Down
    EXPECT_FALSE(r.facts.imageprotocol);
}

TEST(terminalreplies, anintroducerwithnoendisnokey) {
    // ESC P opens a string only a terminal sends: however long nothing follows, it is no key,
    // and a control byte after it cuts it short and acts.
    decodersink r = read("\x1bP");
    EXPECT_TRUE(r.keys.empty());
    r = read("\x1bP\r");
    ASSERT_EQ(r.keys.size(), 1u);
    EXPECT_EQ(r.keys[0].ascii, 13);
    // ESC and O, which a key sequence starts with, are the keys typed when nothing follows.
    r = read("\x1bO");
    ASSERT_EQ(r.keys.size(), 2u);
    EXPECT_EQ(r.keys[0].ascii, 27);
    EXPECT_EQ(r.keys[1].ascii, 'O');
}

TEST(terminalreplies, thechoiceofimagesorcells) {
    using pc::pixelmode;
    using pc::terminalpixels;
    terminalreplies none;
    terminalreplies sixel;
    sixel.attributes = sixel.sixel = true;
    sixel.cellwidth = 6;
    sixel.cellheight = 13;
    terminalreplies both = sixel;
    both.imageprotocol = true;
    terminalreplies nosize = both;
    nosize.cellwidth = nosize.cellheight = 0;
    struct choicecase {
        const char* what;
        terminalpixels setting;
        const terminalreplies& replies;
        bool multiplexer;
        pixelmode mode;
    };
    const choicecase cases[] = {
        {"no answers", terminalpixels::automatic, none, false, pixelmode::cells},
        {"sixel", terminalpixels::automatic, sixel, false, pixelmode::sixel},
        {"both: the lossless one", terminalpixels::automatic, both, false, pixelmode::protocol},
        {"no pixel size", terminalpixels::automatic, nosize, false, pixelmode::cells},
        {"multiplexer: no passthrough", terminalpixels::automatic, both, true, pixelmode::sixel},
        {"forced cells", terminalpixels::cells, both, false, pixelmode::cells},
        {"forced sixel", terminalpixels::sixel, none, false, pixelmode::sixel},
        {"forced protocol in a multiplexer", terminalpixels::protocol, none, true,
         pixelmode::protocol},
    };
    for (const choicecase& c : cases)
        EXPECT_EQ(pc::choosepixelmode(c.setting, c.replies, c.multiplexer), c.mode) << c.what;

    EXPECT_TRUE(pc::insidemultiplexer("/tmp/tmux-0/default,1,0", nullptr, "xterm"));
    EXPECT_TRUE(pc::insidemultiplexer(nullptr, "1234.pts-0.host", "xterm"));
    EXPECT_TRUE(pc::insidemultiplexer(nullptr, nullptr, "screen-256color"));
    EXPECT_TRUE(pc::insidemultiplexer("", "", "tmux-256color"));
    EXPECT_FALSE(pc::insidemultiplexer("", nullptr, "xterm-256color"));
    EXPECT_FALSE(pc::insidemultiplexer(nullptr, nullptr, nullptr));
}

}  // namespace
