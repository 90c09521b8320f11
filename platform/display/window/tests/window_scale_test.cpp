// Scaling on the processor: a part drawn alone must come out as the whole picture has it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/display/window/palette.h"
#include "platform/display/window/picture.h"
#include "platform/display/window/scale.h"
#include "platform/machine/machine.h"
#include "platform/machine/pagebox.h"
#include "platform/machine/videobios.h"

namespace {

using pc::area;
using pc::placement;

struct picture {
    int w, h;
    std::vector<std::uint32_t> px;
    picture(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_) {
        std::uint32_t seed = 12345;
        for (auto& p : px) {
            seed = seed * 1103515245 + 12345;
            p = 0xFF000000 | (seed >> 8 & 0xFFFFFF);
        }
    }
};

std::vector<std::uint32_t> scaled(const picture& src, int winw, int winh, const placement& p,
                                  pc::scaling mode) {
    std::vector<std::uint32_t> win(static_cast<std::size_t>(winw) * winh, 0xDEAD);
    pc::scaleinto(src.px.data(), src.w, src.h, p, mode, {0, 0, winw, winh}, win.data(), winw);
    return win;
}

std::string firstdifference(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b, int w) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "pixel %zu,%zu: %06X, whole picture %06X", i % w, i / w,
                          a[i], b[i]);
            return buf;
        }
    return "";
}

TEST(windowscale, apartdrawnaloneequalsthewholepicture) {
    const placement places[] = {
        {0, 0, 128, 96},   // twice the size
        {7, 3, 150, 113},  // no whole ratio
        {20, 0, 61, 80},   // smaller than the picture
        {0, 0, 64, 48},    // the same size
    };
    const area changes[] = {{10, 10, 12, 11}, {0, 0, 64, 1}, {63, 47, 64, 48}, {30, 0, 31, 48}};
    for (const placement& p : places) {
        for (pc::scaling mode : {pc::scaling::whole, pc::scaling::smooth, pc::scaling::sharp}) {
            for (const area& c : changes) {
                picture src(64, 48);
                int winw = p.x + p.w + 5, winh = p.y + p.h + 4;
                std::vector<std::uint32_t> win = scaled(src, winw, winh, p, mode);
                for (int y = c.y0; y < c.y1; ++y)
                    for (int x = c.x0; x < c.x1; ++x) src.px[y * src.w + x] ^= 0x00FFFFFF;
                area part = pc::windowarea(c, src.w, src.h, p);
                ASSERT_FALSE(part.empty());
                pc::scaleinto(src.px.data(), src.w, src.h, p, mode, part, win.data(), winw);
                EXPECT_EQ(firstdifference(win, scaled(src, winw, winh, p, mode), winw), "")
                    << pc::scalingname(mode) << " at " << p.w << "x" << p.h << "+" << p.x << "+"
                    << p.y << ", change " << c.x0 << "," << c.y0 << ".." << c.x1 << "," << c.y1;
            }
        }
    }
}

TEST(windowscale, wholemultiplesrepeateverypixel) {
    picture src(4, 3);
    std::vector<std::uint32_t> win = scaled(src, 12, 9, {0, 0, 12, 9}, pc::scaling::whole);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(win[y * 12 + x], src.px[(y / 3) * 4 + x / 3] & 0xFFFFFF) << x << "," << y;
}

TEST(windowscale, smoothblendsbetweenneighboursandkeepsthesamesizeexact) {
    picture src(2, 1);
    src.px = {0xFF000000, 0xFFFFFFFF};
    std::vector<std::uint32_t> same = scaled(src, 2, 1, {0, 0, 2, 1}, pc::scaling::smooth);
    EXPECT_EQ(same[0], 0x000000u);
    EXPECT_EQ(same[1], 0xFFFFFFu);
    // Four across: the outer pixels are the source's, the inner two a quarter and three quarters.
    std::vector<std::uint32_t> wide = scaled(src, 4, 1, {0, 0, 4, 1}, pc::scaling::smooth);
    EXPECT_EQ(wide[0], 0x000000u);
    EXPECT_EQ(wide[1], 0x3F3F3Fu);
    EXPECT_EQ(wide[2], 0xBFBFBFu);
    EXPECT_EQ(wide[3], 0xFFFFFFu);
}

// Sharp scaling of a black and a white pixel: flat where a window pixel lies within one source
// pixel, one blended pixel where it straddles the edge, at whole and at uneven enlargements.
TEST(windowscale, sharpblendsonlyacrosstheedge) {
    picture src(2, 1);
    src.px = {0xFF000000, 0xFFFFFFFF};
    struct {
        int w;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {2, {0x000000, 0xFFFFFF}},
        {4, {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF}},
        {5, {0x000000, 0x000000, 0x7F7F7F, 0xFFFFFF, 0xFFFFFF}},
        {7, {0x000000, 0x000000, 0x000000, 0x7F7F7F, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {6, {0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> got = scaled(src, c.w, 1, {0, 0, c.w, 1}, pc::scaling::sharp);
        EXPECT_EQ(got, c.expected) << "2 pixels to " << c.w;
    }
    // Three across on one row, 2.4 times: every window pixel is a source colour or lies on an edge.
    picture three(3, 1);
    three.px = {0xFF0000AA, 0xFFFFFF55, 0xFF0000AA};
    std::vector<std::uint32_t> got = scaled(three, 36, 1, {0, 0, 36, 1}, pc::scaling::sharp);
    int blended = 0;
    for (std::uint32_t p : got) blended += p != 0x0000AA && p != 0xFFFF55;
    EXPECT_LE(blended, 2) << "one blended pixel at most on each of the two edges";
}

TEST(windowscale, drawingstayswithintheplacementandthearea) {
    picture src(8, 6);
    std::vector<std::uint32_t> win(20 * 20, 0xDEAD);
    pc::scaleinto(src.px.data(), 8, 6, {2, 3, 16, 12}, pc::scaling::smooth, {0, 0, 10, 100},
                  win.data(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 2 && x < 10 && y >= 3 && y < 15;
            EXPECT_EQ(win[y * 20 + x] != 0xDEAD, inside) << x << "," << y;
        }
    EXPECT_EQ(pc::windowarea({0, 0, 8, 6}, 8, 6, {2, 3, 16, 12}), (area{2, 3, 18, 15}));
    EXPECT_TRUE(pc::windowarea({}, 8, 6, {2, 3, 16, 12}).empty());
}

// A frame drawn whole gets black bars around the picture and nothing past its width in a row
// of a longer pitch; a change drawn into it afterwards leaves it as a frame drawn whole again.
TEST(windowscale, aframeisbarredwholeandthenkeptuptodateinparts) {
    const int framew = 30, frameh = 20, pitch = 33;
    const placement p{4, 1, 22, 17};
    picture src(8, 6);
    auto whole = [&] {
        std::vector<std::uint32_t> frame(static_cast<std::size_t>(pitch) * frameh, 0xDEAD);
        area sent = pc::scaleframe(src.px.data(), src.w, src.h, p, pc::scaling::sharp, {}, true,
                                   frame.data(), framew, frameh, pitch);
        EXPECT_EQ(sent, (area{0, 0, framew, frameh}));
        return frame;
    };
    std::vector<std::uint32_t> frame = whole();
    std::vector<std::uint32_t> inside = scaled(src, pitch, frameh, p, pc::scaling::sharp);
    for (int y = 0; y < frameh; ++y)
        for (int x = 0; x < pitch; ++x) {
            bool placed = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
            std::uint32_t want = x >= framew ? 0xDEAD : placed ? inside[y * pitch + x] : 0;
            ASSERT_EQ(frame[y * pitch + x], want) << x << "," << y;
        }
    const area change{2, 3, 3, 4};
    src.px[3 * src.w + 2] ^= 0x00FFFFFF;
    area sent = pc::scaleframe(src.px.data(), src.w, src.h, p, pc::scaling::sharp, change, false,
                               frame.data(), framew, frameh, pitch);
    EXPECT_EQ(sent, pc::windowarea(change, src.w, src.h, p));
    EXPECT_EQ(firstdifference(frame, whole(), pitch), "");
}

// The picture of a page is brought up to date from what the machine tells changed, and from
// nothing else: the rest of the page is not looked at, let alone compared.
TEST(windowpicture, apageistakenwherethemachinetellsitchanged) {
    pc::resetmachine(pc::adapter::vga);
    pc::bios_setvideomode(0x12);
    pc::markshown(0);
    pc::machinestate& m = pc::machine();
    pc::machinepicture picture;
    area changed;
    EXPECT_TRUE(picture.update(0, changed)) << "a new picture";
    EXPECT_EQ(changed, (area{0, 0, 640, 480}));

    auto show = [&](int x, int y, std::uint8_t colour, bool told) {
        m.pages[0][static_cast<std::size_t>(y) * 640 + x] = colour;
        if (told) pc::markdrawn(0, {x, y, x + 1, y + 1});
        pc::markshown(0);
        m.pagedirty = true;
        changed = {};
        EXPECT_FALSE(picture.update(0, changed));
    };
    show(100, 50, 14, true);
    EXPECT_EQ(changed, (area{100, 50, 101, 51}));
    EXPECT_EQ(picture.pixels[50 * 640 + 100], pc::pcpalette[14]);
    EXPECT_TRUE(m.pagechange.empty()) << "taken";

    show(300, 200, 4, false);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(picture.pixels[200 * 640 + 300], pc::pcpalette[0]) << "a pixel nobody told of";
}

}  // namespace
