// Where the 4:3 picture goes in windows of other shapes, and the window's size at start.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/display/window/place.h"

namespace {

using pc::scaling;

std::string show(const pc::placement& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%dx%d at %d,%d", p.w, p.h, p.x, p.y);
    return buf;
}

TEST(windowplace, picturekeeps43andiscentred) {
    struct {
        int w, h;
        scaling mode;
        const char* expected;
    } cases[] = {
        {1280, 960, scaling::smooth, "1280x960 at 0,0"},
        {1280, 960, scaling::whole, "1280x960 at 0,0"},
        {1920, 1080, scaling::smooth, "1440x1080 at 240,0"},  // wide: bars left and right
        {1920, 1080, scaling::whole, "1280x960 at 320,60"},
        {800, 1000, scaling::smooth, "800x600 at 0,200"},  // tall: bars above and below
        {800, 1000, scaling::whole, "640x480 at 80,260"},
        {1279, 959, scaling::whole, "640x480 at 319,239"},  // just short of twice
        {2560, 1440, scaling::whole, "1920x1440 at 320,0"},
        {500, 300, scaling::smooth, "400x300 at 50,0"},
        {500, 300, scaling::whole, "400x300 at 50,0"},  // smaller than one whole picture
        {641, 480, scaling::smooth, "640x480 at 0,0"},
        {0, 0, scaling::smooth, "0x0 at 0,0"},
        {-5, 100, scaling::whole, "0x0 at 0,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(pc::placepicture(c.w, c.h, c.mode)), c.expected)
            << c.w << "x" << c.h << (c.mode == scaling::whole ? " whole" : " smooth");
}

TEST(windowplace, startsizeisthelargestwholemultiplethatfits) {
    struct {
        int w, h;
        pc::windowsize expected;
    } cases[] = {
        {1280, 1024, {1280, 960}},
        {1920, 1040, {1280, 960}},  // a panel takes the height a third
                                    // multiple would need
        {3840, 2110, {2560, 1920}},
        {1279, 2000, {640, 480}},
        {800, 600, {640, 480}},
        {320, 200, {640, 480}},  // never smaller than one picture
    };
    for (const auto& c : cases) {
        pc::windowsize s = pc::startsize(c.w, c.h);
        EXPECT_EQ(s, c.expected) << c.w << "x" << c.h << " gave " << s.w << "x" << s.h;
    }
}

}  // namespace
