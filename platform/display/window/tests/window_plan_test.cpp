// Which ways the window's picture tries to the screen, from the display and the user's settings.
#include <gtest/gtest.h>

#include "platform/display/window/presenter.h"

namespace {

// Checks the plan pc::planpresenting makes from its four arguments alone, so no display is needed.
// With no renderer named and no dense display, the card is expected only with a render node and
// softwaregl not "1"; the "opengl" and "dense" rows expect it without either.
TEST(windowplan, thesettingschoosethewaystried) {
    struct {
        const char* what;
        bool dense;
        const char* renderer;
        // A null pointer means not set; "0" must give the same plan as that.
        const char* softwaregl;
        bool rendernode;
        pc::presentplan plan;  // carrier, card, anyrenderer
    } cases[] = {
        {"a card", false, nullptr, nullptr, true, {false, true, false}},
        {"no card", false, nullptr, nullptr, false, {false, false, false}},
        {"no card asked for", false, nullptr, "1", true, {false, false, false}},
        {"a card, software gl said no", false, nullptr, "0", true, {false, true, false}},
        {"a named renderer", false, "opengl", "1", false, {false, true, true}},
        {"the software renderer", false, "software", nullptr, true, {false, true, false}},
        {"the software renderer, dense", true, "Software", nullptr, false, {true, true, true}},
        {"dense", true, nullptr, "1", false, {false, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::planpresenting(c.dense, c.renderer, c.softwaregl, c.rendernode), c.plan)
            << c.what;
}

}  // namespace
