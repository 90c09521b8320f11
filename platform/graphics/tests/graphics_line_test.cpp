// One-pixel lines against their definition: from the first end to the second, one pixel for
// every step along the longer axis, on the pixel nearest the true line across it (a tie goes
// to the side of the first end), both ends drawn, nothing outside the page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics/line.h"

namespace {

constexpr int width = 12, height = 9;
using pixelset = std::set<std::pair<int, int>>;

// Offset across, in whole pixels, after `along` of `major` steps of a line `minor` across:
// along * minor / major rounded to the nearest, half-way rounded back towards the start.
int across(long long along, long long minor, long long major) {
    if (major == 0) return 0;
    long long twice = 2 * along * minor - major;  // twice (exact offset - 1/2), in 1/major
    return static_cast<int>(twice <= 0 ? 0 : (twice + 2 * major - 1) / (2 * major));
}

pixelset expected(int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    pixelset out;
    bool xmajor = dx >= dy;
    int major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
    for (int t = 0; t <= major; ++t) {
        int x = x0 + sx * (xmajor ? t : across(t, minor, major));
        int y = y0 + sy * (xmajor ? across(t, minor, major) : t);
        if (x >= 0 && x < width && y >= 0 && y < height) out.insert({x, y});
    }
    return out;
}

pixelset drawn(const std::vector<std::uint8_t>& page, std::uint8_t color) {
    pixelset out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (page[y * width + x] == color) out.insert({x, y});
    return out;
}

struct linecase {
    const char* what;
    int x0, y0, x1, y1;
};

TEST(drawline, drawsTheNearestPixelOfEveryStepInEveryDirectionOnAndOffThePage) {
    const linecase cases[] = {
        {"x-major, right and down, no ties", 0, 0, 6, 2},
        {"x-major, ties, right", 1, 1, 5, 2},
        {"x-major, ties, left: the other end's side", 5, 2, 1, 1},
        {"y-major, up and left", 7, 8, 4, 1},
        {"y-major, ties, down", 2, 0, 3, 6},
        {"diagonal", 0, 8, 8, 0},
        {"horizontal", 11, 4, 0, 4},
        {"vertical", 3, 0, 3, 8},
        {"a single point", 6, 6, 6, 6},
        {"leaves the page on the left and right", -5, 1, 17, 6},
        {"leaves the page at the top and bottom", 2, -7, 9, 15},
        {"starts and ends off the page, crossing a corner", -3, 5, 4, -2},
        {"comes onto the page and ends there", -6, 2, 5, 4},
        {"starts on the page and leaves it", 10, 7, 4, -3},
        {"wholly off the page", -9, -1, -2, 20},
        {"far off, long", -30000, -20000, 30000, 20010},
    };
    for (const linecase& c : cases) {
        std::vector<std::uint8_t> page(width * height, 0);
        pc::drawline({page.data(), width, height}, c.x0, c.y0, c.x1, c.y1, 5);
        EXPECT_EQ(drawn(page, 5), expected(c.x0, c.y0, c.x1, c.y1)) << c.what;
    }
}

TEST(drawline, writesNothingBesideThePage) {
    // The page in the middle of a larger buffer: lines that run off every side of it.
    constexpr int guard = 64;
    std::vector<std::uint8_t> buffer(guard + width * height + guard, 0);
    pc::pagepixels page{buffer.data() + guard, width, height};
    const int ends[][4] = {{-4, -4, 15, 12}, {15, -4, -4, 12}, {5, -50, 6, 50}, {-50, 4, 50, 5}};
    for (const auto& e : ends) pc::drawline(page, e[0], e[1], e[2], e[3], 9);
    for (int i = 0; i < guard; ++i) {
        EXPECT_EQ(buffer[i], 0) << "before the page, byte " << i;
        EXPECT_EQ(buffer[guard + width * height + i], 0) << "after the page, byte " << i;
    }
}

TEST(drawspan, fillsTheRowBetweenItsEndsCutToThePage) {
    struct spancase {
        int x0, x1, y, first, last;  // first > last: nothing drawn
    };
    const spancase cases[] = {
        {2, 7, 3, 2, 7}, {-5, 4, 0, 0, 4},  {8, 30, 8, 8, 11}, {5, 5, 2, 5, 5},
        {7, 2, 4, 1, 0}, {0, 11, -1, 1, 0}, {0, 11, 9, 1, 0},  {-9, -1, 4, 1, 0},
    };
    for (const spancase& c : cases) {
        std::vector<std::uint8_t> page(width * height, 0);
        pc::drawspan({page.data(), width, height}, c.x0, c.x1, c.y, 3);
        pixelset want;
        for (int x = c.first; x <= c.last; ++x) want.insert({x, c.y});
        EXPECT_EQ(drawn(page, 3), want) << c.x0 << ".." << c.x1 << " on row " << c.y;
    }
}

}  // namespace
