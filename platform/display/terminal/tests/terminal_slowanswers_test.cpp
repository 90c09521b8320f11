// The terminal's answers over a slow link: late, or split into pieces with long gaps between
// them. What can only be an answer is never taken as keys however slowly it comes; while the
// front-end awaits its answers nothing that starts with ESC is decided; and a lone ESC typed
// at any other time is still the ESC key after the usual delay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/terminal/answers/replies.h"
#include "platform/display/terminal/keydecoder.h"
#include "platform/display/terminal/tests/decodersink.h"
#include "platform/display/terminal/tests/shownbytes.h"

namespace {

void feed(pc::keydecoder& d, const std::string& bytes, long now, decodersink& r) {
    d.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), now, r);
}

// The answers of a sixel xterm and of the image protocol, as one terminal would send them.
const std::string sixelanswers = "\x1b[?1;0;256S\x1b[6;13;6t\x1b[?63;1;2;4;6;9;15;16;22;28c";
const std::string protocolanswers = "\x1b_Gi=31;OK\x1b\\\x1b[6;20;9t\x1b[?62;c";

// The answers cut at every byte from the first cut on into two pieces, the second arriving a
// gap later; the decoder is given the time in between, as the front-end's wait gives it.
// Each piece must come out as the facts the whole gives, and no key.
void splitatevery(const std::string& answers, bool awaited, std::size_t from) {
    pc::keydecoder whole;
    decodersink want;
    feed(whole, answers, 0, want);
    for (long gap : {40L, 120L, 200L}) {
        for (std::size_t cut = from; cut < answers.size(); ++cut) {
            SCOPED_TRACE(shown(answers.substr(0, cut)) + " | " + shown(answers.substr(cut)) +
                         ", gap " + std::to_string(gap) + " ms" + (awaited ? ", awaited" : ""));
            pc::keydecoder d;
            decodersink r;
            if (awaited) d.awaitanswers(1000 + 3000);
            feed(d, answers.substr(0, cut), 1000, r);
            for (long t = 1000; t <= 1000 + gap; t += 10) d.expire(t, r);
            feed(d, answers.substr(cut), 1000 + gap, r);
            d.expire(1000 + gap + 1000, r);
            EXPECT_TRUE(r.keys.empty())
                << r.keys.size() << " keys, the first " << int(r.keys[0].ascii);
            EXPECT_EQ(r.facts.attributes, want.facts.attributes);
            EXPECT_EQ(r.facts.sixel, want.facts.sixel);
            EXPECT_EQ(r.facts.imageprotocol, want.facts.imageprotocol);
            EXPECT_EQ(r.facts.cellwidth, want.facts.cellwidth);
            EXPECT_EQ(r.facts.cellheight, want.facts.cellheight);
            EXPECT_EQ(r.facts.areawidth, want.facts.areawidth);
        }
    }
}

TEST(terminalslowanswers, answerssplitanywherewhileawaitedarenokeys) {
    for (const std::string& answers : {sixelanswers, protocolanswers}) {
        decodersink r;
        pc::keydecoder d;
        feed(d, answers, 0, r);
        ASSERT_TRUE(r.facts.attributes && r.facts.cellwidth > 0 &&
                    (r.facts.sixel || r.facts.imageprotocol));
        splitatevery(answers, true, 1);
    }
}

// Once answers are no longer awaited (they come after the front-end stopped waiting), what
// can only be an answer still waits for its end: a split after its introducer is no key.
TEST(terminalslowanswers, ananswerpastitsintroducerwaitsforitsend) {
    splitatevery("\x1b[?63;1;2;4;6;9;15;16;22;28c", false, 3);
    splitatevery("\x1b[?1;0;256S", false, 3);
    splitatevery("\x1b_Gi=31;OK\x1b\\", false, 2);
}

// Answers that come long after start, split past the delay anywhere after their ESC [: the
// window reports, and a terminal's string padded with NUL bytes.
TEST(terminalslowanswers, alateanswersplitpastthedelayisawaitedwhole) {
    splitatevery("\x1b[4;600;800t", false, 2);
    splitatevery("\x1b[6;20;10t", false, 2);
    splitatevery("\x1b_G" + std::string(100, '\0') + "\x1b\\", false, 2);
    splitatevery("\x1b_Gi=31;OK" + std::string(3, '\0') + "\x1b\\", false, 2);
}

// What cannot go on with an answer the link split is a key typed meanwhile; and within the
// delay a key that starts as an answer might is still the key.
TEST(terminalslowanswers, abytethatcannotgoonwithasplitanswerisakey) {
    struct splitcase {
        const char* what;
        std::string before, after;
        long gap;
        std::vector<std::uint8_t> keys;
    };
    const splitcase cases[] = {
        {"q after ESC [ 4", "\x1b[4", "q", 500, {'q'}},
        {"Enter after ESC [ 6;2", "\x1b[6;2", "\r", 500, {13}},
        {"x after ESC [", "\x1b[", "x", 500, {'x'}},
        {"a second report number", "\x1b[4;600;800", ";1t", 500, {';', '1', 't'}},
        {"ESC after ESC [ 4;600", "\x1b[4;600", "\x1b", 500, {27}},
        {"End split within the delay", "\x1b[4", "~", 40, {0}},
    };
    for (const splitcase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::keydecoder d;
        decodersink r;
        feed(d, c.before, 1000, r);
        for (long t = 1000; t <= 1000 + c.gap; t += 10) d.expire(t, r);
        feed(d, c.after, 1000 + c.gap, r);
        d.expire(1000 + c.gap + 1000, r);
        std::vector<std::uint8_t> got;
        for (const pc::keystroke& k : r.keys) got.push_back(k.ascii);
        EXPECT_EQ(got, c.keys);
        EXPECT_EQ(d.timeout_ms(1000 + c.gap + 1000), -1);
    }
}

TEST(terminalslowanswers, loneescapewhileawaitingisdecidedwhentheanswersarein) {
    pc::keydecoder d;
    decodersink r;
    d.awaitanswers(3000);
    feed(d, "\x1b", 100, r);
    d.expire(100 + 10 * pc::escapedelay_ms, r);
    EXPECT_TRUE(r.keys.empty()) << "an ESC decided while answers were due";
    EXPECT_GT(d.timeout_ms(100 + 10 * pc::escapedelay_ms), 0);
    d.answered();
    EXPECT_EQ(d.timeout_ms(100 + 10 * pc::escapedelay_ms), 0);
    d.expire(100 + 10 * pc::escapedelay_ms, r);
    ASSERT_EQ(r.keys.size(), 1u);
    EXPECT_EQ(r.keys[0].ascii, 27);

    // Answers that never came: the ESC is decided when the wait for them is over.
    pc::keydecoder unanswered;
    decodersink u;
    unanswered.awaitanswers(3000);
    feed(unanswered, "\x1b", 100, u);
    EXPECT_EQ(unanswered.timeout_ms(100), 2900);
    unanswered.expire(2999, u);
    EXPECT_TRUE(u.keys.empty());
    unanswered.expire(3000, u);
    ASSERT_EQ(u.keys.size(), 1u);
    EXPECT_EQ(u.keys[0].ascii, 27);
    EXPECT_FALSE(unanswered.awaiting());
}

TEST(terminalslowanswers, loneescapeafterwardsactsafterthedelay) {
    pc::keydecoder d;
    decodersink r;
    d.awaitanswers(3000);
    feed(d, sixelanswers, 200, r);
    d.answered();
    feed(d, "\x1b", 500, r);
    EXPECT_EQ(d.timeout_ms(500), pc::escapedelay_ms);
    d.expire(500 + pc::escapedelay_ms, r);
    ASSERT_EQ(r.keys.size(), 1u);
    EXPECT_EQ(r.keys[0].ascii, 27);
}

TEST(terminalslowanswers, ananswerthatneverendsholdsnocontrolkey) {
    struct endcase {
        const char* what;
        std::string unfinished;
    };
    const endcase cases[] = {
        {"device attributes", "\x1b[?63;1"},
        {"an image answer", "\x1b_Gi=31;O"},
        {"a DCS", "\x1bP1$"},
    };
    for (const endcase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::keydecoder d;
        decodersink r;
        feed(d, c.unfinished, 0, r);
        EXPECT_EQ(d.timeout_ms(0), -1) << "an answer given a time to end";
        d.expire(60000, r);
        EXPECT_TRUE(r.keys.empty());
        // Enter and Ctrl-C typed a minute later still act.
        feed(d, "\r\x03", 60000, r);
        ASSERT_EQ(r.keys.size(), 1u);
        EXPECT_EQ(r.keys[0].ascii, 13);
        EXPECT_EQ(r.interrupts, 1);
    }
}

TEST(terminalslowanswers, akeysequencecutshortbythedelayisnokey) {
    // ESC [ 1 ; then nothing: the terminal sent it, nobody typed it, and it is no ESC key.
    pc::keydecoder d;
    decodersink r;
    feed(d, "\x1b[1;", 0, r);
    d.expire(pc::escapedelay_ms, r);
    EXPECT_TRUE(r.keys.empty());
    EXPECT_EQ(d.timeout_ms(pc::escapedelay_ms), -1);
    feed(d, "q", 100, r);
    ASSERT_EQ(r.keys.size(), 1u);
    EXPECT_EQ(r.keys[0].ascii, 'q');
}

}  // namespace
