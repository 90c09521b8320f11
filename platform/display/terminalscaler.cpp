/*
 * Draws the machine's graphics page as terminal cells, two picture pixels to a cell, one above the
 * other. composepage clears the frame, takes the 4:3 size that fits from picturesize, has
 * scalepage bring the page to that size, then pairs the scaled rows into cells. The frame is
 * cleared first, so the margins, and the whole frame on an early return, stay blank.
 */
#include "platform/display/terminalscaler.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/display/terminaltext.h"

namespace pc {

void scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out, int outwidth,
               int outheight) {
    for (int oy = 0; oy < outheight; ++oy) {
        // The box of page pixels behind one output pixel. With 200 rows going to 49, row 0 takes 0
        // to 3 and row 48 takes 195 to 199. When the picture is enlarged both divisions can give
        // the same number, and the max keeps the box one pixel high.
        int y0 = oy * height / outheight;
        int y1 = std::max(y0 + 1, (oy + 1) * height / outheight);
        for (int ox = 0; ox < outwidth; ++ox) {
            int x0 = ox * width / outwidth;
            int x1 = std::max(x0 + 1, (ox + 1) * width / outwidth);
            std::array<int, 16> count{};
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* p = page + static_cast<std::size_t>(y) * width;
                for (int x = x0; x < x1; ++x) ++count[p[x] & 15];
            }
            // Counting starts at colour 1, so 0 wins only when the whole box is 0: one lit pixel
            // among fifteen dark ones still shows, and thin lines survive. On a tie the lower
            // index wins.
            int best = 0, bestcount = 0;
            for (int c = 1; c < 16; ++c)
                if (count[c] > bestcount) best = c, bestcount = count[c];
            out[static_cast<std::size_t>(oy) * outwidth + ox] = static_cast<std::uint8_t>(best);
        }
    }
}

void picturesize(int cols, int rows, int& outwidth, int& outheight) {
    // A cell is two pixels high, so 80x25 cells offer 50 pixel rows: the width is min(80, 66) = 66
    // and the height 49.
    outwidth = std::min(cols, rows * 2 * 4 / 3);
    outheight = outwidth * 3 / 4;
}

void composepage(const machinestate& m, termframe& frame, bool ascii) {
    for (termcell& c : frame.cells) c = termcell{};
    frame.cursor.visible = false;
    const pagegeometry& g = m.geometry;
    const std::vector<std::uint8_t>& page = m.pages[static_cast<std::size_t>(m.visualpage & 1)];
    // scalepage reads width * height bytes without a check of its own, so a shorter page must stop
    // here.
    if (g.width <= 0 || g.height <= 0 || page.size() < static_cast<std::size_t>(g.width) * g.height)
        return;
    int outwidth = 0, outheight = 0;
    picturesize(frame.cols, frame.rows, outwidth, outheight);
    // 8x3 cells give exactly 8x6 pixels, the smallest picture accepted.
    if (outwidth < 8 || outheight < 6) {
        composetoosmall(frame, 8, 3);
        return;
    }

    // Kept between calls to reuse its memory; scalepage overwrites every element.
    static std::vector<std::uint8_t> scaled;
    scaled.resize(static_cast<std::size_t>(outwidth) * outheight);
    scalepage(page.data(), g.width, g.height, scaled.data(), outwidth, outheight);

    auto colour = [&](int index) -> std::uint8_t {
        if (g.colors == 2) return index ? 15 : 0;
        return static_cast<std::uint8_t>(index & 15);
    };
    // An odd height rounds up: 49 pixel rows take 25 cell rows, and the last one's lower half is
    // black.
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
                // One glyph can't tell the halves apart, so the upper colour is drawn on the
                // lower; a black upper half gives its place to the lower colour, on black.
                c.glyph = U'#';
                c.fg = upper ? upper : lower;
                c.bg = upper ? lower : 0;
            } else {
                // The upper half block: the foreground paints the top pixel, the background the
                // bottom one.
                c.glyph = U'\u2580';
                c.fg = upper;
                c.bg = lower;
            }
        }
    }
}

}  // namespace pc
