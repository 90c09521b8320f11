// What a showing changed: the box handed with a page is exactly where it differs from the
// picture shown before; outside the box a front-end has not taken yet, the page is the picture
// it took last. A drawing's box is its ink.
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/tests/graphics_fixture.h"
#include "platform/machine/observers.h"
#include "platform/machine/pagebox.h"

namespace {

using pc::adapter;
using pc::pagebox;

std::string boxtext(const pagebox& b) {
    if (b.empty()) return "(empty)";
    return "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) +
           "," + std::to_string(b.y1) + ")";
}

// The first pixel outside box where page and picture differ, or "" when none does.
std::string differsoutside(const std::vector<std::uint8_t>& page,
                           const std::vector<std::uint8_t>& picture, const pagebox& box) {
    const pc::pagegeometry& g = pc::machine().geometry;
    if (page.size() != picture.size()) return "the picture is of another size";
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * g.width + x;
            if (page[at] == picture[at] || (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1))
                continue;
            return "(" + std::to_string(x) + "," + std::to_string(y) + ") outside " + boxtext(box);
        }
    return "";
}

// The box of the pixels where page and picture differ.
pagebox differences(const std::vector<std::uint8_t>& page,
                    const std::vector<std::uint8_t>& picture) {
    const pc::pagegeometry& g = pc::machine().geometry;
    pagebox b{};
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * g.width + x;
            if (page[at] != picture[at]) b = pc::join(b, {x, y, x + 1, y + 1});
        }
    return b;
}

// The picture each showing put on view, and the one a front-end took last, checked at every
// showing against the boxes the machine hands out.
struct viewer {
    std::vector<std::uint8_t> shown, taken;
    std::string fault;
    int showings = 0;

    static viewer*& current() {
        static viewer* v = nullptr;
        return v;
    }
    static void onshown() { current()->check(); }

    void check() {
        const pc::machinestate& m = pc::machine();
        const auto& page = m.pages[static_cast<std::size_t>(m.visualpage)];
        ++showings;
        if (fault.empty() && !shown.empty()) {
            const pagebox exact = differences(page, shown);
            if (exact != m.shownchange)
                fault = "showing " + std::to_string(showings) + ": changed " + boxtext(exact) +
                        ", told " + boxtext(m.shownchange);
        }
        if (fault.empty() && !taken.empty()) {
            std::string d = differsoutside(page, taken, m.pagechange);
            if (!d.empty()) fault = "showing " + std::to_string(showings) + ", not taken: " + d;
        }
        shown = page;
    }
    // A front-end takes the page on view.
    void take() {
        pc::machinestate& m = pc::machine();
        taken = m.pages[static_cast<std::size_t>(m.visualpage)];
        m.pagedirty = false;
        m.pagechange = {};
    }
};

struct changetest : graphicstest {
    viewer watch;
    void SetUp() override {
        graphicstest::SetUp();
        viewer::current() = &watch;
    }
    void start(adapter a) {
        ASSERT_EQ(open(a), pc::grok);
        pc::observe(pc::moment::pageshown, viewer::onshown);
    }
};

// The show's own sequence and everything else a program may do between showings, at random
// (a fixed seed): text of any size and place, fills partly off the page, drawing on the page
// on view, the same page shown again, pages left untaken, graphics mode left and re-entered.
TEST_F(changetest, eachShowingTellsWhatChangedOnViewAndWhatIsNotTaken) {
    for (adapter a : {adapter::vga, adapter::ega, adapter::cga}) {
        start(a);
        std::mt19937 random(7);
        auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        const int w = pc::machine().geometry.width, h = pc::machine().geometry.height;
        const char* words[] = {"HELLO", "WORD", "I", "GRAPHICS PAGES"};
        for (int step = 0; step < 600 && watch.fault.empty(); ++step) {
            switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2: {
                pc::setcolor(pick(0, 15));
                pc::settextjustify(pick(0, 2), pick(0, 2));
                pc::moveto(pick(-100, w + 100), pick(-100, h + 100));
                const int s = pick(1, 80);
                pc::setusercharsize(s, 20, s, 20);
                pc::settextstyle(pick(0, 1) ? 1 : 3, pick(0, 4) == 0 ? 1 : 0, 0);
                pc::outtext(words[pick(0, 3)]);
                break;
            }
            case 3: {
                pc::setcolor(pick(0, 15));
                pc::setfillstyle(pick(0, 1), pick(0, 15));
                int points[8];
                for (int& p : points) p = pick(-200, w + 200);
                pc::fillpoly(pick(2, 4), points);
                break;
            }
            case 4:
            case 5: pc::setactivepage(pick(0, 1)); break;
            case 6:
            case 7: pc::setvisualpage(pick(0, 1)); break;
            case 8:
                if (pick(0, 2) == 0) watch.take();
                break;
            case 9:
                if (pick(0, 9) == 0) {
                    pc::restorecrtmode();
                    pc::setgraphmode(mode);
                    EXPECT_EQ(boxtext(pc::machine().pagechange), boxtext({0, 0, w, h}))
                        << "a mode set changes every pixel";
                }
                break;
            }
        }
        EXPECT_EQ(watch.fault, "") << "adapter " << pc::info(a).name;
        EXPECT_GT(watch.showings, 100) << pc::info(a).name;
        pc::closegraph();
        pc::forgetobservers();
        watch = viewer{};
    }
}

// The box of one drawing on a black page, against the box of the ink it left.
TEST_F(changetest, aDrawingsBoxIsItsInk) {
    struct drawing {
        const char* what;
        void (*draw)();
    };
    const drawing drawings[] = {
        {"centred text",
         [] {
             pc::settextjustify(1, 1);
             pc::moveto(320, 160);
             pc::setusercharsize(47, 20, 47, 20);
             pc::settextstyle(1, 0, 0);
             pc::outtext("HELLO");
         }},
        {"upright text",
         [] {
             pc::settextjustify(0, 2);
             pc::moveto(100, 300);
             pc::settextstyle(3, 1, 0);
             pc::outtext("WORD");
         }},
        {"a fill",
         [] {
             const int points[] = {30, 40, 200, 60, 90, 170};
             pc::fillpoly(3, points);
         }},
        {"a fill over the page's edges",
         [] {
             const int points[] = {-50, -50, 700, 10, 600, 900};
             pc::fillpoly(3, points);
         }},
        {"text partly off the page",
         [] {
             pc::settextjustify(0, 2);
             pc::moveto(560, 440);
             pc::setusercharsize(3, 1, 3, 1);
             pc::settextstyle(1, 0, 0);
             pc::outtext("WIDE");
         }},
    };
    for (const drawing& d : drawings) {
        start(adapter::vga);
        pc::setvisualpage(1);
        pc::setvisualpage(0);
        ASSERT_TRUE(pc::machine().shownchange.empty()) << "the two black pages are alike";
        pc::setactivepage(1);
        pc::setcolor(14);
        pc::setfillstyle(1, 4);
        d.draw();
        const box b = ink(1);
        ASSERT_FALSE(b.empty()) << d.what;
        const std::string inkbox = boxtext({b.left, b.top, b.right + 1, b.bottom + 1});
        EXPECT_EQ(boxtext(pc::machine().unlike[1]), inkbox) << d.what << ", drawn";
        pc::setvisualpage(1);
        EXPECT_EQ(boxtext(pc::machine().shownchange), inkbox) << d.what << ", shown";
        pc::closegraph();
        pc::forgetobservers();
    }
}

// One step of the show: the box of the word's new size, nothing more, and the page on view
// untouched until it is shown.
TEST_F(changetest, aShowStepChangesTheWordsBoxOnly) {
    start(adapter::vga);
    auto step = [](int page, int s, int shadow, int foreground) {
        pc::setactivepage(page);
        pc::settextstyle(1, 0, 0);
        pc::setusercharsize(s, 20, s, 20);
        pc::setcolor(shadow);
        pc::outtext("HELLO");
        pc::settextstyle(1, 0, 0);
        pc::setusercharsize(s - 1, 20, s - 1, 20);
        pc::outtext("HELLO");
        pc::setcolor(foreground);
        pc::outtext("HELLO");
        pc::setvisualpage(page);
    };
    pc::settextjustify(1, 1);
    pc::moveto(319, 159);
    for (int s = 2; s <= 40; ++s) step(s % 2, s, s > 3 ? 4 : 0, 14);
    watch.take();
    step(0, 42, 4, 14);
    const pagebox change = pc::machine().shownchange;
    const box word = ink(0);
    EXPECT_EQ(boxtext(change), boxtext({word.left, word.top, word.right + 1, word.bottom + 1}))
        << "the newest size is the largest ink on either page";
    EXPECT_EQ(pc::machine().pagechange, change);
    EXPECT_EQ(watch.fault, "");
    const int pixels = change.width() * change.height();
    EXPECT_LT(pixels, 640 * 480 / 4) << boxtext(change);
}

// A front-end that looks at the page on view between showings shows what was drawn on it
// meanwhile: the next showing tells it that part too, though the page now shown has the
// picture of the showing before there.
TEST_F(changetest, aDrawingOnViewSeenEarlyIsToldAtTheNextShowing) {
    start(adapter::vga);
    pc::setvisualpage(1);
    pc::setvisualpage(0);
    watch.take();
    pc::setactivepage(0);
    pc::setfillstyle(1, 4);
    const int points[] = {100, 100, 150, 100, 150, 120};
    pc::fillpoly(3, points);
    EXPECT_EQ(boxtext(pc::machine().pagechange), "(100,100)-(151,121)") << "drawn on view";
    watch.take();
    pc::setvisualpage(1);
    EXPECT_TRUE(pc::machine().shownchange.empty()) << "page 1 is the picture shown before";
    EXPECT_EQ(boxtext(pc::machine().pagechange), "(100,100)-(151,121)");
    EXPECT_EQ(watch.fault, "");
}

TEST(pagebox, joinAndClip) {
    const pagebox a{10, 20, 30, 40}, b{0, 25, 15, 50}, none{};
    EXPECT_EQ(pc::join(a, b), (pagebox{0, 20, 30, 50}));
    EXPECT_EQ(pc::join(a, none), a);
    EXPECT_EQ(pc::join(none, b), b);
    EXPECT_EQ(pc::join(pagebox{5, 5, 5, 9}, a), a) << "a box of no width adds nothing";
    EXPECT_EQ(pc::clipbox({-5, -5, 700, 10}, 640, 480), (pagebox{0, 0, 640, 10}));
    EXPECT_TRUE(pc::clipbox({650, 0, 700, 10}, 640, 480).empty());
}

}  // namespace
