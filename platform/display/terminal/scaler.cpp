#include "platform/display/terminal/scaler.h"

#include <algorithm>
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

// The source span [first, last) of output pixel o of n over a length of size: blocks cover
// the source without overlapping when shrinking, and are one pixel when enlarging.
void span(int o, int n, int size, int& first, int& last) {
    first = static_cast<int>(static_cast<long>(o) * size / n);
    last = std::max(first + 1, static_cast<int>(static_cast<long>(o + 1) * size / n));
    last = std::min(last, size);
}

}  // namespace

colourrank rankcolours(const std::uint8_t* page, int width, int height) {
    std::array<long, 16> count{};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = page + static_cast<std::size_t>(y) * width;
        if (blackrow(p, width)) continue;
        for (int x = 0; x < width; ++x) ++count[p[x] & 15];
    }
    // Colours 1..15 from the most frequent to the rarest; equal counts keep index order.
    std::array<int, 15> order{};
    for (int i = 0; i < 15; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        long ca = count[static_cast<std::size_t>(a)] ? count[static_cast<std::size_t>(a)] : 1L << 62;
        long cb = count[static_cast<std::size_t>(b)] ? count[static_cast<std::size_t>(b)] : 1L << 62;
        return ca > cb;
    });
    colourrank rank{};
    for (int i = 0; i < 15; ++i) rank[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = static_cast<std::uint8_t>(i + 1);
    return rank;
}

void scalepage(const std::uint8_t* page, int width, int height, const colourrank& rank,
               std::uint8_t* out, int outwidth, int outheight) {
    colourrank colourof{};
    for (int c = 0; c < 16; ++c) colourof[rank[static_cast<std::size_t>(c)]] = static_cast<std::uint8_t>(c);
    static std::vector<int> first, last;
    static std::vector<std::uint8_t> best;
    first.resize(static_cast<std::size_t>(outwidth));
    last.resize(static_cast<std::size_t>(outwidth));
    best.resize(static_cast<std::size_t>(outwidth));
    for (int ox = 0; ox < outwidth; ++ox)
        span(ox, outwidth, width, first[static_cast<std::size_t>(ox)], last[static_cast<std::size_t>(ox)]);

    for (int oy = 0; oy < outheight; ++oy) {
        int y0 = 0, y1 = 0;
        span(oy, outheight, height, y0, y1);
        std::fill(best.begin(), best.end(), 0);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* p = page + static_cast<std::size_t>(y) * width;
            if (blackrow(p, width)) continue;
            for (int ox = 0; ox < outwidth; ++ox) {
                std::uint8_t& b = best[static_cast<std::size_t>(ox)];
                for (int x = first[static_cast<std::size_t>(ox)]; x < last[static_cast<std::size_t>(ox)]; ++x)
                    b = std::max(b, rank[p[x] & 15]);
            }
        }
        std::uint8_t* line = out + static_cast<std::size_t>(oy) * outwidth;
        for (int ox = 0; ox < outwidth; ++ox) line[ox] = colourof[best[static_cast<std::size_t>(ox)]];
    }
}

termcell cellfor(const std::uint8_t* pixels, int stride, cellshape shape, const colourrank& rank) {
    cellgrid g = gridof(shape);
    int ink = pixels[0] & 15;
    std::array<std::uint8_t, 16> count{};
    for (int r = 0; r < g.down; ++r)
        for (int c = 0; c < g.across; ++c) {
            int colour = pixels[r * stride + c] & 15;
            ++count[static_cast<std::size_t>(colour)];
            if (rank[static_cast<std::size_t>(colour)] > rank[static_cast<std::size_t>(ink)]) ink = colour;
        }
    int paper = -1;
    for (int colour = 0; colour < 16; ++colour) {
        if (colour == ink || count[static_cast<std::size_t>(colour)] == 0) continue;
        if (paper < 0 || count[static_cast<std::size_t>(colour)] > count[static_cast<std::size_t>(paper)] ||
            (count[static_cast<std::size_t>(colour)] == count[static_cast<std::size_t>(paper)] &&
             rank[static_cast<std::size_t>(colour)] > rank[static_cast<std::size_t>(paper)]))
            paper = colour;
    }
    termcell cell;
    if (paper < 0) {  // one colour: a blank in it
        cell.glyph = U' ';
        cell.fg = static_cast<std::uint8_t>(ink);
        cell.bg = static_cast<std::uint8_t>(ink);
        return cell;
    }
    unsigned mask = 0;
    for (int r = 0; r < g.down; ++r)
        for (int c = 0; c < g.across; ++c)
            if ((pixels[r * stride + c] & 15) == ink) mask |= 1u << (r * g.across + c);
    cell.glyph = glyphfor(shape, mask);
    cell.fg = static_cast<std::uint8_t>(ink);
    cell.bg = static_cast<std::uint8_t>(paper);
    return cell;
}

void picturesize(int cols, int rows, int& picturecols, int& picturerows) {
    picturecols = std::min(cols, rows * 8 / 3);
    picturerows = std::min(rows, (picturecols * 3 + 4) / 8);
}

bool composepage(const machinestate& m, termframe& frame, cellshape shape) {
    for (termcell& c : frame.cells) c = termcell{};
    frame.cursor.visible = false;
    const pagegeometry& g = m.geometry;
    const std::vector<std::uint8_t>& page = m.pages[static_cast<std::size_t>(m.visualpage & 1)];
    if (g.width <= 0 || g.height <= 0 || page.size() < static_cast<std::size_t>(g.width) * g.height)
        return true;
    int cols = 0, rows = 0;
    picturesize(frame.cols, frame.rows, cols, rows);
    if (cols < 8 || rows < 3) {
        composetoosmall(frame, 8, 3);
        return false;
    }

    cellgrid grid = gridof(shape);
    int outwidth = cols * grid.across, outheight = rows * grid.down;
    static std::vector<std::uint8_t> scaled;
    scaled.resize(static_cast<std::size_t>(outwidth) * outheight);
    colourrank rank = rankcolours(page.data(), g.width, g.height);
    scalepage(page.data(), g.width, g.height, rank, scaled.data(), outwidth, outheight);

    int left = (frame.cols - cols) / 2;
    int top = (frame.rows - rows) / 2;
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < cols; ++x) {
            const std::uint8_t* pixels = &scaled[static_cast<std::size_t>(r * grid.down) * outwidth + x * grid.across];
            termcell c = cellfor(pixels, outwidth, shape, rank);
            if (g.colors == 2) {
                c.fg = c.fg ? 15 : 0;
                c.bg = c.bg ? 15 : 0;
            }
            frame.at(left + x, top + r) = c;
        }
    return true;
}

}  // namespace pc
