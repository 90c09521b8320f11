// A show with nothing to show, in the window: once a whole round of the list has changed
// nothing on view, the program waits for a key at no cost, and the key still acts at once.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "platform/display/window/tests/window_programtest.h"
#include "tests/support/idle.h"

namespace {

struct stilllist {
    const char* name;
    std::string list;
};

void PrintTo(const stilllist& l, std::ostream* os) { *os << l.name; }

class windowstillshow : public windowprogramtest,
                        public ::testing::WithParamInterface<stilllist> {};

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
                                                     wordrecord("HELLO", "0", "0") +
                                                         wordrecord("WORLD", "0", "0") + "\x1a"}),
                         [](const ::testing::TestParamInfo<stilllist>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
