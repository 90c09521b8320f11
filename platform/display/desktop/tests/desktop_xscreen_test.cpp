// The screen a DISPLAY value names, as Xlib reads [host]:display[.screen].
#include <gtest/gtest.h>

#include "platform/display/desktop/xerrors.h"

namespace {

TEST(desktopxscreen, thescreendisplaynames) {
    struct {
        const char* display;
        int screen;
    } cases[] = {
        {":0", 0},
        {":5.1", 1},
        {":5.12", 12},
        {"localhost:10.2", 2},
        {"host.example:0.3", 3},  // the host's own dots are not the screen's
        {"host.example:0", 0},
        {"::1:0.1", 1},                // an IPv6 host holds colons
        {"/tmp/launch-x/org.x:0", 0},  // a socket path with dots before the display
        {":0.", 0},
        {":0.x", 0},
        {":0.1x", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::xscreennamed(c.display), c.screen) << (c.display ? c.display : "(unset)");
}

}  // namespace
