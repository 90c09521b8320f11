// A show with nothing to show, in the window: once a whole round of the list has changed
// nothing on view, the program waits for a key at no cost, and the key still acts at once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "platform/display/window/tests/window_programtest.h"

namespace {

struct stilllist {
    const char* name;
    std::string list;
};

void PrintTo(const stilllist& l, std::ostream* os) { *os << l.name; }

class windowstillshow : public windowprogramtest, public ::testing::WithParamInterface<stilllist> {};

// True once a whole second passes without the process using processor time, within ms.
bool becomesidle(pid_t pid, int ms) {
    using clock_type = std::chrono::steady_clock;
    const auto deadline = clock_type::now() + std::chrono::milliseconds(ms);
    double before = cpuseconds(pid);
    auto since = clock_type::now();
    while (clock_type::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        double now = cpuseconds(pid);
        if (now < 0) return false;
        if (now != before) {
            before = now;
            since = clock_type::now();
        } else if (clock_type::now() - since >= std::chrono::seconds(1)) {
            return true;
        }
    }
    return false;
}

TEST_P(windowstillshow, waitsforakeyatnocost) {
    std::ofstream(dir + "/WORD.DAT", std::ios::binary) << GetParam().list;
    startshow();
    EXPECT_TRUE(becomesidle(pid, 30000)) << "the show kept the processor busy with nothing to show";
    key("Escape");
    EXPECT_EQ(finish(), 0) << readfile(dir + "/stderr.txt");
}

INSTANTIATE_TEST_SUITE_P(lists, windowstillshow,
                         ::testing::Values(stilllist{"onlytheendbyte", "\x1a"},
                                           stilllist{"everywordblackonblack",
                                                     wordrecord("HELLO", "0", "0") + wordrecord("WORLD", "0", "0") + "\x1a"}),
                         [](const ::testing::TestParamInfo<stilllist>& info) { return std::string(info.param.name); });

}  // namespace
