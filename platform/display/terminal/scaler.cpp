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

}  // namespace

void blockspan(int o, int n, int size, int& first, int& last) {
    first = static_cast<int>(static_cast<long>(o) * size / n);
    last = std::max(first + 1, static_cast<int>(static_cast<long>(o + 1) * size / n));
    last = std::min(last, size);
}

// Colours 1..15 ranked from their pixel counts: the rarest present colour highest.
colourrank rankcolours(const std::array<long, 16>& count) {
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

colourrank scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out,
                     int outwidth, int outheight, std::array<long, 16>* counts) {
    // One pass over the page gathers both the colour counts and, for every output pixel, the
    // set of colours in its block (bit c for colour c); black rows and black runs of eight
    // pixels are passed over a machine word at a time.
    static std::vector<int> first, column;
    static std::vector<std::uint16_t> present;
    first.resize(static_cast<std::size_t>(outwidth));
    for (int ox = 0; ox < outwidth; ++ox) {
        int last = 0;
        blockspan(ox, outwidth, width, first[static_cast<std::size_t>(ox)], last);
    }
    bool shrinking = outwidth <= width;
    if (shrinking) {
        column.resize(static_cast<std::size_t>(width));
        for (int ox = 0; ox < outwidth; ++ox) {
            int x0 = 0, x1 = 0;
            blockspan(ox, outwidth, width, x0, x1);
            for (int x = x0; x < x1; ++x) column[static_cast<std::size_t>(x)] = ox;
        }
    }
    present.assign(static_cast<std::size_t>(outwidth) * outheight, 0);
    std::array<std::array<long, 16>, 4> tally{};
    std::array<long, 16> count{};
    int counted = -1;  // rows up to this one are in count (rows repeat when enlarging)
    for (int oy = 0; oy < outheight; ++oy) {
        int y0 = 0, y1 = 0;
        blockspan(oy, outheight, height, y0, y1);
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
    if (counts != nullptr) *counts = count;
    colourrank rank = rankcolours(count);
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
        // A whole cell takes its colour as ink where it can: foregrounds have all sixteen
        // wherever backgrounds have only eight.
        cell.glyph = shape == cellshape::whole && ink != 0 ? U'\u2588' : U' ';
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

bool composepage(const machinestate& m, termframe& frame, cellshape shape,
                 std::array<long, 16>* counts) {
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
    colourrank rank =
        scalepage(page.data(), g.width, g.height, scaled.data(), outwidth, outheight, counts);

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

namespace {

void countrows(const std::uint8_t* page, int width, const pagebox& b, long sign,
               std::array<long, 16>& count) {
    for (int y = b.y0; y < b.y1; ++y) {
        const std::uint8_t* p = page + static_cast<std::size_t>(y) * width;
        for (int x = b.x0; x < b.x1; ++x) count[p[x] & 15] += sign;
    }
}

// The first output pixel of n over size whose source block reaches source pixel at or beyond
// v, and the first whose block starts beyond v - 1: output pixels lo..hi - 1 cover source
// pixels from..to - 1.
int firstcovering(int v, int n, int size) {
    int o = static_cast<int>(static_cast<long>(v) * n / size);
    while (o > 0) {
        int first = 0, last = 0;
        blockspan(o - 1, n, size, first, last);
        if (last <= v) break;
        --o;
    }
    return o;
}
int pastcovering(int v, int n, int size) {
    int o = std::min(n, static_cast<int>((static_cast<long>(v) * n + size - 1) / size));
    while (o < n) {
        int first = 0, last = 0;
        blockspan(o, n, size, first, last);
        if (first >= v) break;
        ++o;
    }
    return o;
}

}  // namespace

bool pagecells::whole(const machinestate& m, termframe& frame, cellshape shape, cellbox& changed) {
    const pagegeometry& g = m.geometry;
    const auto& page = m.pages[static_cast<std::size_t>(m.visualpage & 1)];
    const std::size_t size = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    changed = {0, 0, frame.cols, frame.rows};
    // The scaling's own counts, black's made whole from the rest.
    const bool seen = composepage(m, frame, shape, &count_);
    known_ = seen && g.width > 0 && g.height > 0 && page.size() >= size;
    if (!known_) return seen;
    page_.assign(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(size));
    count_[0] = static_cast<long>(size);
    for (std::size_t c = 1; c < 16; ++c) count_[0] -= count_[c];
    rank_ = rankcolours(count_);
    width_ = g.width;
    height_ = g.height;
    colors_ = g.colors;
    framecols_ = frame.cols;
    framerows_ = frame.rows;
    shape_ = shape;
    return true;
}

bool pagecells::compose(const machinestate& m, const pagebox& change, termframe& frame,
                        cellshape shape, cellbox& changed) {
    const pagegeometry& g = m.geometry;
    const auto& page = m.pages[static_cast<std::size_t>(m.visualpage & 1)];
    const std::size_t size = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    if (!known_ || g.width != width_ || g.height != height_ || g.colors != colors_ ||
        frame.cols != framecols_ || frame.rows != framerows_ || shape != shape_ ||
        page.size() < size)
        return whole(m, frame, shape, changed);
    changed = {};
    const pagebox b = clipbox(change, g.width, g.height);
    if (b.empty()) return true;
    // Most of the page: the whole page's own pass is the quicker.
    if (static_cast<long>(b.width()) * b.height() * 2 > static_cast<long>(size))
        return whole(m, frame, shape, changed);

    countrows(page_.data(), g.width, b, -1, count_);
    countrows(page.data(), g.width, b, 1, count_);
    for (int y = b.y0; y < b.y1; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * g.width + b.x0;
        std::memcpy(page_.data() + at, page.data() + at, static_cast<std::size_t>(b.width()));
    }
    const colourrank rank = rankcolours(count_);
    if (rank != rank_) return whole(m, frame, shape, changed);

    int cols = 0, rows = 0;
    picturesize(frame.cols, frame.rows, cols, rows);
    const cellgrid grid = gridof(shape);
    const int outwidth = cols * grid.across, outheight = rows * grid.down;
    // The cells whose shrunk pixels take any pixel of the box.
    const int c0 = firstcovering(b.x0, outwidth, g.width) / grid.across;
    const int c1 = (pastcovering(b.x1, outwidth, g.width) + grid.across - 1) / grid.across;
    const int r0 = firstcovering(b.y0, outheight, g.height) / grid.down;
    const int r1 = (pastcovering(b.y1, outheight, g.height) + grid.down - 1) / grid.down;
    if (c0 >= c1 || r0 >= r1) return true;
    const int ox0 = c0 * grid.across, oy0 = r0 * grid.down;
    const int w = (c1 - c0) * grid.across, h = (r1 - r0) * grid.down;
    scaled_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::array<int, 15> bydescendingrank{};
    for (int c = 1; c < 16; ++c)
        bydescendingrank[static_cast<std::size_t>(15 - rank[static_cast<std::size_t>(c)])] = c;
    for (int oy = 0; oy < h; ++oy) {
        int y0 = 0, y1 = 0;
        blockspan(oy0 + oy, outheight, g.height, y0, y1);
        for (int ox = 0; ox < w; ++ox) {
            int x0 = 0, x1 = 0;
            blockspan(ox0 + ox, outwidth, g.width, x0, x1);
            unsigned present = 0;
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* p = page.data() + static_cast<std::size_t>(y) * g.width;
                for (int x = x0; x < x1; ++x) present |= 1u << (p[x] & 15);
            }
            present &= ~1u;
            std::uint8_t colour = 0;
            if (present != 0)
                for (int c : bydescendingrank)
                    if (present >> c & 1) {
                        colour = static_cast<std::uint8_t>(c);
                        break;
                    }
            scaled_[static_cast<std::size_t>(oy) * w + ox] = colour;
        }
    }
    const int left = (frame.cols - cols) / 2, top = (frame.rows - rows) / 2;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            const std::uint8_t* pixels =
                &scaled_[static_cast<std::size_t>((r - r0) * grid.down) * w +
                         static_cast<std::size_t>((c - c0) * grid.across)];
            termcell cell = cellfor(pixels, w, shape, rank);
            if (g.colors == 2) {
                cell.fg = cell.fg ? 15 : 0;
                cell.bg = cell.bg ? 15 : 0;
            }
            frame.at(left + c, top + r) = cell;
        }
    changed = {left + c0, top + r0, left + c1, top + r1};
    return true;
}

}  // namespace pc
