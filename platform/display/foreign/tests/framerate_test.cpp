// The frame rate's readout: pictures a second measured over whole seconds, and one box in the
// lower left corner whatever the number.
#include "platform/display/foreign/framerate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pc {
namespace {

// Pictures every step ms from a start at 5000 ms, for as long as span.
framerate countedevery(int step, int span) {
    framerate rate;
    for (int t = 0; t <= span; t += step) rate.count(5000 + std::uint64_t(t));
    return rate;
}

TEST(framerate, countsthepicturesofeachsecond) {
    EXPECT_EQ(countedevery(25, 900).tenths, -1) << "no whole second yet";
    EXPECT_EQ(countedevery(25, 1000).tenths, 400);
    EXPECT_EQ(countedevery(25, 2000).tenths, 400);
    EXPECT_EQ(countedevery(300, 3000).tenths, 33);
    EXPECT_EQ(countedevery(2000, 4000).tenths, 5);  // a slow show: a picture every 2 s
}

TEST(framerate, thereadoutisoneboxinthelowerleftcornerwhateverthenumber) {
    constexpr int w = 320, h = 200;
    std::vector<std::uint32_t> first(w * h, 0x123456), second(w * h, 0x123456);
    framerate slow, fast;
    slow.tenths = 9;
    fast.tenths = 1205;
    const area a = drawframerate(slow, first.data(), w, h, w);
    const area b = drawframerate(fast, second.data(), w, h, w);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.x0, 0);
    EXPECT_EQ(a.y1, h);
    EXPECT_FALSE(a.empty());
    int ink = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
            const std::uint32_t p = first[std::size_t(y) * w + x];
            if (inside) {
                ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
                ink += p == 0xFFFFFF;
            } else {
                ASSERT_EQ(p, 0x123456u) << "drawn outside the box at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(ink, 50) << "nothing written";
}

TEST(framerate, awindowtoosmallgetsnone) {
    std::vector<std::uint32_t> pixels(40 * 10, 7);
    framerate rate;
    rate.tenths = 300;
    EXPECT_TRUE(drawframerate(rate, pixels.data(), 40, 10, 40).empty());
    for (std::uint32_t p : pixels) ASSERT_EQ(p, 7u);
}

}  // namespace
}  // namespace pc
