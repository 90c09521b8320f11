// The machine put together around a front-end, as every power-on has it: a shown page is held
// where the front-end is watched, then put on the front-end, then handed to what the power-on
// adds (the recorder), in that order; a front-end that cannot start leaves no graphics.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"
#include "platform/machine/pagebox.h"
#include "platform/power/assemble.h"

namespace {

std::vector<std::string> events;

struct logged : pc::frontend {
    bool watched = true, starts = true;
    bool start() override {
        events.push_back("start");
        return starts;
    }
    void stop() override {}
    bool paced() const override { return watched; }
    void refresh() override { events.push_back("shown"); }
    void pollkeys() override {}
    void waitkeys() override {}
};

void recorded() { events.push_back("recorded"); }
void addrecorder() { pc::observe(pc::moment::pageshown, recorded); }

// A small graphics page 0 on view, as the graphics layer leaves it.
void graphicspage() {
    pc::machine().geometry = {16, 1, 16, 1};
    pc::machine().pages[0].assign(16, 0);
    pc::machine().visualpage = 0;
}

// The visual page becomes a picture of its own and is shown, as the graphics layer shows one.
void showpage(std::uint8_t picture) {
    pc::machine().pages[0].assign(16, picture);
    pc::markdrawn(0, {0, 0, 16, 1});
    pc::markshown(0);
    pc::announce(pc::moment::pageshown);
}

struct assembled : ::testing::Test {
    void SetUp() override {
        events.clear();
        // A clock that never moves: every changed page after the first is held.
        pc::setpacingclock([] { return 0LL; }, [](int) { events.push_back("held"); });
    }
    void TearDown() override {
        pc::setpacingclock(nullptr, nullptr);
        pc::resetmachine(pc::adapter::vga);  // nothing attached once the test has gone
    }
    logged display;
};

TEST_F(assembled, ashownpageisheldthenshownthenrecorded) {
    struct shape {
        const char* what;
        bool watched;
        std::vector<std::string> twopages;
    };
    const shape shapes[] = {
        {"watched: the second page waits first",
         true,
         {"shown", "recorded", "held", "shown", "recorded"}},
        {"nobody watching: no page waits", false, {"shown", "recorded", "shown", "recorded"}},
    };
    for (const shape& s : shapes) {
        events.clear();
        display.watched = s.watched;
        pc::assemble(pc::adapter::vga, display, addrecorder);
        EXPECT_EQ(events, (std::vector<std::string>{"start", "shown"})) << s.what;
        EXPECT_EQ(pc::attachedfrontend(), &display) << s.what;
        events.clear();
        graphicspage();
        showpage(1);
        showpage(2);
        EXPECT_EQ(events, s.twopages) << s.what;
    }
}

TEST_F(assembled, afrontendthatcannotstartleavesnographics) {
    pc::assemble(pc::adapter::ega, display);
    EXPECT_EQ(pc::machine().fitted, pc::adapter::ega);
    display.starts = false;
    pc::assemble(pc::adapter::ega, display);
    EXPECT_EQ(pc::machine().fitted, pc::adapter::none);
}

}  // namespace
