// The pace of a watched show, on a clock the test moves: a changed page waits until the one
// before has been on view minpagetime_ms, through the attached front-end's hold, and only
// then.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"
#include "platform/machine/pagebox.h"
#include "tests/support/heldpages.h"

namespace {

long long& clockus = heldpages::clockus;  // the test's clock, in microseconds
std::vector<int>& waits = heldpages::waits;

struct pacedclock : ::testing::Test {
    void SetUp() override {
        pc::resetmachine(pc::adapter::vga);
        pc::machine().geometry = {16, 1, 16, 1};
        pc::machine().pages[0].assign(16, 0);
        pc::machine().visualpage = 0;
    }
    heldpages held;
    // The visual page becomes a picture of its own, then is shown after ms more.
    static void showafter(int ms, std::uint8_t picture) {
        clockus += ms * 1000LL;
        pc::machine().pages[0].assign(16, picture);
        pc::markdrawn(0, {0, 0, 16, 1});
        pc::markshown(0);
        pc::holdpage();
    }
};

TEST_F(pacedclock, eachchangedpagewaitsforthetimeleft) {
    struct step {
        const char* what;
        int after_ms;  // since the page before was shown
        std::uint8_t picture;
        std::vector<int> waits;
    };
    const step steps[] = {
        {"the first page is not held", 0, 1, {}},
        {"a page drawn in 10 ms waits the other 15", 10, 2, {pc::minpagetime_ms - 10}},
        {"one drawn as long as a page stays is not held", pc::minpagetime_ms, 3, {}},
        {"one drawn longer is not held either", 3 * pc::minpagetime_ms, 4, {}},
        {"one drawn at once waits it all", 0, 5, {pc::minpagetime_ms}},
        {"the very picture on view again is not held", 0, 5, {}},
        {"the wait counts from the last page held, not from the repeat",
         5,
         6,
         {pc::minpagetime_ms - 5}},
    };
    for (const step& s : steps) {
        waits.clear();
        showafter(s.after_ms, s.picture);
        EXPECT_EQ(waits, s.waits) << s.what;
    }
}

TEST_F(pacedclock, apartmillisecondleftiswaitedwhole) {
    showafter(0, 1);
    clockus += 10500;
    showafter(0, 2);
    EXPECT_EQ(waits, std::vector<int>{pc::minpagetime_ms - 10});
}

TEST_F(pacedclock, forgettingthepacestartsafresh) {
    showafter(0, 1);
    pc::forgetpacing();
    showafter(0, 2);
    EXPECT_TRUE(waits.empty());
    showafter(0, 1);
    EXPECT_EQ(waits, std::vector<int>{pc::minpagetime_ms});
}

TEST_F(pacedclock, akeywaitingletsthepagespass) {
    showafter(0, 1);
    pc::machine().keybuffer.push_back(pc::keystroke{'a', 0x1e});
    showafter(0, 2);
    showafter(0, 3);
    EXPECT_TRUE(waits.empty()) << "pages were held while a key waited";
    pc::machine().keybuffer.clear();
    showafter(0, 4);
    EXPECT_EQ(waits, std::vector<int>{pc::minpagetime_ms})
        << "the pace did not come back once the key was taken";
}

// The show's rounds: what it reads begins again from the start (a list gone through), and
// whether anything new came on view in between.
TEST_F(pacedclock, awholeroundthatchangesnothingmakestheshowstill) {
    pc::pacewatchedshow();
    struct round {
        const char* what;
        std::vector<std::uint8_t> pictures;  // the pages shown in the round, after its start
        bool still;                          // at the round's end
    };
    const round rounds[] = {
        {"the first round shows its words", {1, 2, 1}, false},
        {"a round that shows them again is not still", {1, 2, 1}, false},
        {"an invisible word among visible ones changes the view too", {0, 0, 2}, false},
        {"a round that leaves the picture as it is", {2, 2}, false},
        {"is still once the next round begins", {}, true},
        {"and stays still through the same picture", {2}, true},
        {"a new picture ends the stillness at once", {3}, false},
    };
    for (const round& r : rounds) {
        pc::announce(pc::moment::readfromstart);
        for (std::uint8_t picture : r.pictures) showafter(pc::minpagetime_ms, picture);
        EXPECT_EQ(pc::showisstill(), r.still) << r.what;
    }
    pc::forgetpacing();
    EXPECT_FALSE(pc::showisstill()) << "forgetting the pace";
}

// An empty list is read from its start twice for every word it never shows.
TEST_F(pacedclock, anemptylistisstillafteritsfirstblankpage) {
    pc::pacewatchedshow();
    pc::announce(pc::moment::readfromstart);
    pc::announce(pc::moment::readfromstart);
    showafter(0, 0);
    EXPECT_FALSE(pc::showisstill()) << "the first page shown changes the view";
    pc::announce(pc::moment::readfromstart);
    pc::announce(pc::moment::readfromstart);
    showafter(0, 0);
    EXPECT_TRUE(pc::showisstill());
}

// Without a wait of the test's, the page is held by the attached front-end, which can keep
// taking keys in meanwhile.
class holdingdisplay : public pc::frontend {
public:
    bool start() override { return true; }
    void stop() override {}
    bool paced() const override { return true; }
    void refresh() override {}
    void pollkeys() override {}
    void waitkeys() override {}
    void hold(int ms) override {
        held.push_back(ms);
        clockus += ms * 1000LL;
    }
    std::vector<int> held;
};

TEST_F(pacedclock, thefrontendholdsthepage) {
    pc::setpacingclock(heldpages::now, nullptr);
    holdingdisplay display;
    pc::attachfrontend(&display);
    showafter(0, 1);
    showafter(7, 2);
    pc::attachfrontend(nullptr);
    EXPECT_EQ(display.held, std::vector<int>{pc::minpagetime_ms - 7});
}

}  // namespace
