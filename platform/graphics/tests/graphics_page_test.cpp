// Pages, filled polygons, showing a page (front-end, pacing).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/tests/graphics_fixture.h"
#include "platform/machine/frontend.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"
#include "platform/machine/pagebox.h"
#include "tests/support/heldpages.h"

namespace {

namespace fs = std::filesystem;
using pc::adapter;

// Draws polygons and text on the pages and shows pages, checking pixels straight from the
// machine's page memory. Drawing goes to the active page, while setvisualpage picks the one on
// view and calls the observers of pageshown: refreshfrontend passes it to the attached front end,
// holdpage makes it wait. A counting front end and heldpages record those effects. The front end
// is a local object attached by pointer, so the tests detach it before they return.
TEST_F(graphicstest, fillpolyFillsInsideAndOutlinesInTheDrawingColour) {
    ASSERT_EQ(open(adapter::vga), pc::grok);
    pc::setfillstyle(1, 4);
    pc::setcolor(14);
    const int square[] = {2, 1, 8, 1, 8, 5, 2, 5};
    pc::fillpoly(4, square);
    // The slanted edge from (22,1) to (12,6) falls one row every two columns. At column 19 the
    // true line is at row 2.5, and the tie goes to row 2, the side of the edge's first end, so row
    // 2 ends in two outline pixels.
    const int triangle[] = {12, 1, 22, 1, 12, 6};
    pc::fillpoly(3, triangle);
    EXPECT_EQ(picture(0, 0, 0, 23, 7),
              "\n"
              "........................\n"
              "..EEEEEEE...EEEEEEEEEEE.\n"
              "..E44444E...E444444EE...\n"
              "..E44444E...E4444EE.....\n"
              "..E44444E...E44EE.......\n"
              "..EEEEEEE...EEE.........\n"
              "............E...........\n"
              "........................\n");
}

TEST_F(graphicstest, fillpolyOverTheWholeScreenClearsItAndOffPageEdgesAreClipped) {
    ASSERT_EQ(open(adapter::ega), pc::grok);
    for (int p = 0; p < 2; ++p)
        std::fill(pc::machine().pages[p].begin(), pc::machine().pages[p].end(), 9);
    pc::viewporttype vp{};
    pc::getviewsettings(&vp);
    const int screen[] = {vp.left,  vp.top,    vp.right, vp.top,
                          vp.right, vp.bottom, vp.left,  vp.bottom};
    pc::setcolor(0);
    pc::setfillstyle(1, 0);
    pc::fillpoly(4, screen);
    EXPECT_TRUE(ink(0).empty()) << describe(ink(0));
    EXPECT_EQ(describe(ink(1)), "(0,0)-(639,349)") << "page 1 is not the active page";

    pc::setfillstyle(1, 2);
    pc::setcolor(2);
    const int beyond[] = {-5000, -5000, 5000, -40, 600, 9000, -20, 340};
    pc::fillpoly(4, beyond);
    EXPECT_EQ(pixel(0, 320, 175), 2);
    EXPECT_EQ(pixel(0, 0, 0), 2);
}

TEST_F(graphicstest, cgaHasOnePageAndSetactivepageDoesNothing) {
    ASSERT_EQ(open(adapter::cga), pc::grok);
    pc::setactivepage(1);
    EXPECT_EQ(pc::machine().activepage, 0);
    pc::settextstyle(1, 0, 0);
    pc::moveto(10, 10);
    pc::outtext("A");
    EXPECT_FALSE(ink(0).empty());
    pc::setvisualpage(1);
    EXPECT_EQ(pc::machine().visualpage, 0);
}

TEST_F(graphicstest, twoPagesAreDrawnAndShownApart) {
    ASSERT_EQ(open(adapter::vga), pc::grok);
    pc::settextstyle(1, 0, 0);
    pc::setactivepage(1);
    pc::moveto(10, 10);
    pc::outtext("A");
    EXPECT_TRUE(ink(0).empty()) << describe(ink(0));
    EXPECT_FALSE(ink(1).empty());
    // Cleared by hand, so that the flag found set below can only come from setvisualpage.
    pc::machine().pagedirty = false;
    pc::setvisualpage(1);
    EXPECT_EQ(pc::machine().visualpage, 1);
    EXPECT_TRUE(pc::machine().pagedirty);

    // Out of graphics mode nothing is drawn or shown.
    pc::restorecrtmode();
    pc::outtext("A");
    pc::setvisualpage(0);
    const int square[] = {0, 0, 5, 0, 5, 5};
    pc::fillpoly(3, square);
    EXPECT_FALSE(pc::machine().graphics);
}

// Stands in for a display: it counts refreshes, and sawdirty turns false for good once a refresh
// finds pagedirty already cleared.
class countingfrontend : public pc::frontend {
public:
    bool start() override { return true; }
    void stop() override {}
    bool paced() const override { return false; }
    void refresh() override {
        ++refreshes;
        sawdirty = sawdirty && pc::machine().pagedirty;
    }
    void pollkeys() override {}
    void waitkeys() override {}
    int refreshes = 0;
    bool sawdirty = true;
};

// One pixel set as a drawing sets it, marked as changed.
void poke(int page, int x, int y, std::uint8_t colour) {
    pc::machine().pages[page][static_cast<std::size_t>(y) * pc::machine().geometry.width + x] =
        colour;
    pc::markdrawn(page, {x, y, x + 1, y + 1});
}

TEST_F(graphicstest, showingAPageRefreshesTheFrontEndAndHoldsItWhenPaced) {
    ASSERT_EQ(open(adapter::ega), pc::grok);
    heldpages held;
    countingfrontend display;
    pc::attachfrontend(&display);
    pc::observe(pc::moment::pageshown, pc::refreshfrontend);
    for (int i = 0; i < 4; ++i) pc::setvisualpage(i % 2);
    EXPECT_EQ(held.waits, std::vector<int>{}) << "unpaced pages are not held";
    EXPECT_EQ(display.refreshes, 4);
    EXPECT_TRUE(display.sawdirty);

    pc::observe(pc::moment::pageshown, pc::holdpage);
    poke(1, 0, 0, 5);      // the two pages differ
    pc::setvisualpage(0);  // the first paced page: nothing on view to hold
    pc::setvisualpage(1);
    pc::setvisualpage(0);
    EXPECT_EQ(held.waits, (std::vector<int>{pc::minpagetime_ms, pc::minpagetime_ms}));
    EXPECT_EQ(display.refreshes, 7);
    pc::attachfrontend(nullptr);
}

// Pacing holds the picture on view, not the page: a page that shows the very same picture,
// the page on view again or the other page with the same pixels, is not held. A pixel of
// another colour, drawn on either page, is a change and is held.
TEST_F(graphicstest, aPacedPageLikeThePictureOnViewIsNotHeld) {
    ASSERT_EQ(open(adapter::ega), pc::grok);
    heldpages held;
    countingfrontend display;
    pc::attachfrontend(&display);
    pc::observe(pc::moment::pageshown, pc::holdpage);
    pc::observe(pc::moment::pageshown, pc::refreshfrontend);
    auto& pages = pc::machine().pages;
    std::fill(pages[0].begin(), pages[0].end(), 1);
    std::fill(pages[1].begin(), pages[1].end(), 2);
    pc::setvisualpage(0);
    pc::setvisualpage(1);  // page 1's picture comes on view
    held.waits.clear();

    pc::setvisualpage(1);
    pc::setvisualpage(1);
    pages[0] = pages[1];
    pc::setvisualpage(0);
    pc::setvisualpage(1);
    EXPECT_EQ(held.waits, std::vector<int>{}) << "four pages like the picture on view";

    poke(0, 594, 1, 9);  // on the page not shown
    pc::setvisualpage(0);
    EXPECT_EQ(held.waits, std::vector<int>{pc::minpagetime_ms});
    poke(0, 594, 1, 2);  // on the page on view, back to what page 1 was
    pc::setvisualpage(0);
    EXPECT_EQ(held.waits, (std::vector<int>{pc::minpagetime_ms, pc::minpagetime_ms}));
    EXPECT_EQ(display.refreshes, 8) << "every page still reaches the display";
    pc::attachfrontend(nullptr);
}

}  // namespace
