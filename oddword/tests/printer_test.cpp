#include "oddword/printer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"

namespace {

// A clock that gives the scripted hundredths one reading after another, and a wait that only
// notes how long it was asked for. The other fields are chosen so that reading other
// positions of the time text gives another entry.
std::vector<std::uint8_t> readings;
std::size_t reads = 0;
std::vector<int> waits;

pc::dostime scripted() {
    std::uint8_t hundredths = reads < readings.size() ? readings[reads] : 0;
    ++reads;
    return pc::dostime{21, 29, 13, hundredths};
}

void notewait(int hundredths) { waits.push_back(hundredths); }

struct chooseentrytest : testing::Test {
    void SetUp() override {
        pc::settimesource(scripted);
        pc::setclockwait(notewait);
    }
    void TearDown() override {
        pc::settimesource(nullptr);
        pc::setclockwait(nullptr);
    }
};

// The first few values, in order.
std::string listed(const auto& values, std::size_t most = 1000) {
    std::string text;
    for (std::size_t i = 0; i < values.size() && i < most; ++i)
        text += std::to_string(values[i]) + " ";
    return values.size() > most ? text + "..." : text;
}

TEST_F(chooseentrytest, hundredthsnametheentry) {
    const std::vector<std::uint8_t> standing50(200, 50), standing35(200, 35), standing99(200, 99);
    struct {
        std::vector<std::uint8_t> readings;
        std::int16_t entry;
        std::size_t reads;
        std::vector<int> waits;  // in hundredths, before each reading after the first
    } const cases[] = {
        {{0}, 0, 1, {}},
        {{7}, 7, 1, {}},
        {{10}, 10, 1, {}},
        {{34}, 34, 1, {}},
        // 35 to 99 are thrown away; the next second is slept for and the clock read again.
        {{35, 0}, 0, 2, {65}},
        {{99, 0}, 0, 2, {1}},
        {{50, 3}, 3, 2, {50}},
        // A reading that is still above 34 (a clock held up) waits for the rest of its second.
        {{40, 80, 95, 7}, 7, 4, {60, 20, 5}},
        // A clock that stands still is given up after 150 hundredths of waiting: the last
        // reading modulo 35.
        {standing50, 15, 4, {50, 50, 50}},
        {standing35, 0, 4, {65, 65, 20}},
        {standing99, 29, 151, std::vector<int>(150, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("readings " + listed(c.readings, 6));
        readings = c.readings;
        reads = 0;
        waits.clear();
        EXPECT_EQ(chooseentry(), c.entry);
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(listed(waits), listed(c.waits));
    }
}

}  // namespace
