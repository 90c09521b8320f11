#include "platform/display/terminal/scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display/terminal/textcells.h"
#include "platform/machine/pictureshape.h"

namespace pc {

namespace {

// Most of a page is black: whole rows of it are passed over at once, by the C library's
// vectorised comparison.
bool blackrow(const std::uint8_t* p, int width) {
    static const std::uint8_t black[1024] = {};
    for (int x = 0; x < width; x += static_cast<int>(sizeof black)) {
        std::size_t n =
            static_cast<std::size_t>(std::min(width - x, static_cast<int>(sizeof black)));
        if (std::memcmp(p + x, black, n) != 0) return false;
    }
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

namespace {

// Colours 1..15 ranked from their pixel counts: the rarest present colour highest.
colourrank rankfrom(const std::array<long, 16>& count) {
    std::array<int, 15> order{};
    for (int i = 0; i < 15; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    auto weight = [&](int c) {
        long n = count[static_cast<std::size_t>(c)];
        return n ? n : 1L << 62;
    };
    // From the most frequent (or absent) to the rarest; equal counts keep index order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return weight(a) > weight(b); });
    colourrank rank{};
    for (int i = 0; i < 15; ++i)
        rank[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] =
            static_cast<std::uint8_t>(i + 1);
    return rank;
}

}  // namespace

colourrank scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out,
                     int outwidth, int outheight) {
    // One pass over the page gathers both the colour counts and, for every output pixel, the
    // set of colours in its block (bit c for colour c); black rows and black runs of eight
    // pixels are passed over a machine word at a time.
    static std::vector<int> first, column;
    static std::vector<std::uint16_t> present;
    first.resize(static_cast<std::size_t>(outwidth));
    for (int ox = 0; ox < outwidth; ++ox) {
        int last = 0;
        span(ox, outwidth, width, first[static_cast<std::size_t>(ox)], last);
    }
    bool shrinking = outwidth <= width;
    if (shrinking) {
        column.resize(static_cast<std::size_t>(width));
        for (int ox = 0; ox < outwidth; ++ox) {
            int x0 = 0, x1 = 0;
            span(ox, outwidth, width, x0, x1);
            for (int x = x0; x < x1; ++x) column[static_cast<std::size_t>(x)] = ox;
        }
    }
    present.assign(static_cast<std::size_t>(outwidth) * outheight, 0);
    std::array<std::array<long, 16>, 4> tally{};
    std::array<long, 16> count{};
    int counted = -1;  // rows up to this one are in count (rows repeat when enlarging)
    for (int oy = 0; oy < outheight; ++oy) {
        int y0 = 0, y1 = 0;
        span(oy, outheight, height, y0, y1);
        std::uint16_t* sets = &present[static_cast<std::size_t>(oy) * outwidth];
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* p = page + static_cast<std::size_t>(y) * width;
            bool count_row = y > counted;
            if (count_row) counted = y;
            if (shrinking) {
                if (blackrow(p, width)) continue;
                // Each column's colours gather in a register and are stored once, and four
                // tallies take turns, so that no pixel waits for the one before it.
                const int* col = column.data();
                int current = 0;
                unsigned gathered = 0;
                for (int x = 0; x < width; ++x) {
                    unsigned c = p[x] & 15u;
                    if (col[x] != current) {
                        sets[current] |= static_cast<std::uint16_t>(gathered & ~1u);
                        gathered = 0;
                        current = col[x];
                    }
                    gathered |= 1u << c;
                    if (count_row) ++tally[static_cast<std::size_t>(x & 3)][c];
                }
                sets[current] |= static_cast<std::uint16_t>(gathered & ~1u);
            } else {
                if (blackrow(p, width)) continue;
                if (count_row)
                    for (int x = 0; x < width; ++x) ++count[p[x] & 15];
                for (int ox = 0; ox < outwidth; ++ox)
                    sets[ox] |= static_cast<std::uint16_t>(
                        1u << (p[first[static_cast<std::size_t>(ox)]] & 15) & ~1u);
            }
        }
    }
    for (const auto& t : tally)
        for (std::size_t c = 0; c < 16; ++c) count[c] += t[c];
    colourrank rank = rankfrom(count);
    std::array<int, 15> bydescendingrank{};
    for (int c = 1; c < 16; ++c)
        bydescendingrank[static_cast<std::size_t>(15 - rank[static_cast<std::size_t>(c)])] = c;
    for (std::size_t i = 0; i < present.size(); ++i) {
        std::uint8_t colour = 0;
        if (present[i] != 0)
            for (int c : bydescendingrank)
                if (present[i] >> c & 1) {
                    colour = static_cast<std::uint8_t>(c);
                    break;
                }
        out[i] = colour;
    }
    return rank;
}

termcell cellfor(const std::uint8_t* pixels, int stride, cellshape shape, const colourrank& rank) {
    cellgrid g = gridof(shape);
    // Most cells are of one colour (black above all): a blank in it.
    int ink = pixels[0] & 15;
    bool uniform = true;
    for (int r = 0; r < g.down && uniform; ++r)
        for (int c = 0; c < g.across; ++c)
            if ((pixels[r * stride + c] & 15) != ink) {
                uniform = false;
                break;
            }
    termcell cell;
    if (uniform) {
        cell.glyph = U' ';
        cell.fg = static_cast<std::uint8_t>(ink);
        cell.bg = static_cast<std::uint8_t>(ink);
        return cell;
    }
    std::array<std::uint8_t, 16> count{};
    for (int r = 0; r < g.down; ++r)
        for (int c = 0; c < g.across; ++c) {
            int colour = pixels[r * stride + c] & 15;
            ++count[static_cast<std::size_t>(colour)];
            if (rank[static_cast<std::size_t>(colour)] > rank[static_cast<std::size_t>(ink)])
                ink = colour;
        }
    // The paper: the most frequent other colour, the higher-ranked of two as frequent.
    int paper = -1;
    for (int r = 0; r < g.down; ++r)
        for (int c = 0; c < g.across; ++c) {
            int colour = pixels[r * stride + c] & 15;
            if (colour == ink || colour == paper) continue;
            std::size_t k = static_cast<std::size_t>(colour);
            if (paper < 0 || count[k] > count[static_cast<std::size_t>(paper)] ||
                (count[k] == count[static_cast<std::size_t>(paper)] &&
                 rank[k] > rank[static_cast<std::size_t>(paper)]))
                paper = colour;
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
    const picturefit fit = fitpicture(cols, rows, 1, 2);
    picturecols = fit.w;
    picturerows = fit.h;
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
    colourrank rank = scalepage(page.data(), g.width, g.height, scaled.data(), outwidth, outheight);

    int left = (frame.cols - cols) / 2;
    int top = (frame.rows - rows) / 2;
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < cols; ++x) {
            const std::uint8_t* pixels =
                &scaled[static_cast<std::size_t>(r * grid.down) * outwidth + x * grid.across];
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
