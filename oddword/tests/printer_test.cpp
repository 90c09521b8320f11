#include "oddword/printer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"

namespace {

// A clock that gives the scripted hundredths one reading after another. The other fields are
// chosen so that reading other positions of the time text gives another entry.
std::vector<std::uint8_t> readings;
std::size_t reads = 0;

pc::dostime scripted() {
    std::uint8_t hundredths = reads < readings.size() ? readings[reads] : 0;
    ++reads;
    return pc::dostime{21, 29, 13, hundredths};
}

struct chooseentrytest : testing::Test {
    void SetUp() override { pc::settimesource(scripted); }
    void TearDown() override { pc::settimesource(nullptr); }
};

TEST_F(chooseentrytest, hundredthsnametheentry) {
    struct {
        std::vector<std::uint8_t> readings;
        std::int16_t entry;
        std::size_t reads;
    } const cases[] = {
        {{0}, 0, 1},
        {{7}, 7, 1},
        {{10}, 10, 1},
        {{34}, 34, 1},
        // 35 to 99 are thrown away and the clock is read again at once.
        {{35, 34}, 34, 2},
        {{99, 0}, 0, 2},
        {{40, 50, 60, 70, 80, 90, 99, 35, 7}, 7, 9},
        // The first reading of 34 or less ends the readings.
        {{35, 36, 10, 20}, 10, 3},
    };
    for (const auto& c : cases) {
        std::string script;
        for (auto r : c.readings) script += std::to_string(r) + " ";
        SCOPED_TRACE("readings " + script);
        readings = c.readings;
        reads = 0;
        EXPECT_EQ(chooseentry(), c.entry);
        EXPECT_EQ(reads, c.reads);
    }
}

}  // namespace
