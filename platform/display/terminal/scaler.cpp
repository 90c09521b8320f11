#include "platform/display/terminal/scaler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/display/terminal/textcells.h"

namespace pc {

namespace {

// Most of a page is black: whole rows of it are passed over a machine word at a time.
bool blackrow(const std::uint8_t* p, int width) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + x, 8);
        if (w != 0) return false;
    }
    for (; x < width; ++x)
        if (p[x] != 0) return false;
    return true;
}

}  // namespace

void scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out, int outwidth,
               int outheight) {
    if (outwidth > width || outheight > height) {  // a picture larger than the page
        for (int oy = 0; oy < outheight; ++oy)
            for (int ox = 0; ox < outwidth; ++ox)
                out[static_cast<std::size_t>(oy) * outwidth + ox] =
                    page[static_cast<std::size_t>(oy * height / outheight) * width + ox * width / outwidth] & 15;
        return;
    }
    // The output column of every source column: blocks do not overlap when shrinking.
    static std::vector<int> column;
    static std::vector<std::array<std::uint16_t, 16>> count;
    column.resize(static_cast<std::size_t>(width));
    count.resize(static_cast<std::size_t>(outwidth));
    for (int ox = 0; ox < outwidth; ++ox) {
        int x0 = ox * width / outwidth;
        int x1 = std::max(x0 + 1, (ox + 1) * width / outwidth);
        for (int x = x0; x < x1 && x < width; ++x) column[static_cast<std::size_t>(x)] = ox;
    }
    for (int oy = 0; oy < outheight; ++oy) {
        int y0 = oy * height / outheight;
        int y1 = std::max(y0 + 1, (oy + 1) * height / outheight);
        std::uint8_t* line = out + static_cast<std::size_t>(oy) * outwidth;
        bool any = false;
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* p = page + static_cast<std::size_t>(y) * width;
            if (blackrow(p, width)) continue;
            if (!any) {
                for (auto& c : count) c.fill(0);
                any = true;
            }
            for (int x = 0; x < width; ++x)
                if (p[x] != 0) ++count[static_cast<std::size_t>(column[static_cast<std::size_t>(x)])][p[x] & 15];
        }
        if (!any) {
            std::memset(line, 0, static_cast<std::size_t>(outwidth));
            continue;
        }
        for (int ox = 0; ox < outwidth; ++ox) {
            const std::array<std::uint16_t, 16>& c = count[static_cast<std::size_t>(ox)];
            int best = 0, bestcount = 0;
            for (int k = 1; k < 16; ++k)
                if (c[k] > bestcount) best = k, bestcount = c[k];
            line[ox] = static_cast<std::uint8_t>(best);
        }
    }
}

void picturesize(int cols, int rows, int& outwidth, int& outheight) {
    outwidth = std::min(cols, rows * 2 * 4 / 3);
    outheight = outwidth * 3 / 4;
}

void composepage(const machinestate& m, termframe& frame, bool ascii) {
    for (termcell& c : frame.cells) c = termcell{};
    frame.cursor.visible = false;
    const pagegeometry& g = m.geometry;
    const std::vector<std::uint8_t>& page = m.pages[static_cast<std::size_t>(m.visualpage & 1)];
    if (g.width <= 0 || g.height <= 0 || page.size() < static_cast<std::size_t>(g.width) * g.height)
        return;
    int outwidth = 0, outheight = 0;
    picturesize(frame.cols, frame.rows, outwidth, outheight);
    if (outwidth < 8 || outheight < 6) {
        composetoosmall(frame, 8, 3);
        return;
    }

    static std::vector<std::uint8_t> scaled;
    scaled.resize(static_cast<std::size_t>(outwidth) * outheight);
    scalepage(page.data(), g.width, g.height, scaled.data(), outwidth, outheight);

    auto colour = [&](int index) -> std::uint8_t {
        if (g.colors == 2) return index ? 15 : 0;
        return static_cast<std::uint8_t>(index & 15);
    };
    int cellrows = (outheight + 1) / 2;
    int left = (frame.cols - outwidth) / 2;
    int top = (frame.rows - cellrows) / 2;
    for (int r = 0; r < cellrows; ++r) {
        for (int x = 0; x < outwidth; ++x) {
            std::uint8_t upper = colour(scaled[static_cast<std::size_t>(2 * r) * outwidth + x]);
            std::uint8_t lower = 2 * r + 1 < outheight
                                     ? colour(scaled[static_cast<std::size_t>(2 * r + 1) * outwidth + x])
                                     : 0;
            termcell& c = frame.at(left + x, top + r);
            if (upper == lower) {
                c.glyph = U' ';
                c.fg = upper;
                c.bg = upper;
            } else if (ascii) {
                c.glyph = U'#';
                c.fg = upper ? upper : lower;
                c.bg = upper ? lower : 0;
            } else {
                c.glyph = U'\u2580';
                c.fg = upper;
                c.bg = lower;
            }
        }
    }
}

}  // namespace pc
