#include "platform/display/terminal/scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display/terminal/textcells.h"
#include "platform/machine/pictureshape.h"

namespace pc {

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
    // From the most frequent (or absent) to the rarest; equal counts keep index order. An
    // insertion sort: fifteen colours, and no buffer taken every page.
    for (int i = 1; i < 15; ++i) {
        const int c = order[static_cast<std::size_t>(i)];
        int j = i;
        for (; j > 0 && weight(order[static_cast<std::size_t>(j - 1)]) < weight(c); --j)
            order[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j - 1)];
        order[static_cast<std::size_t>(j)] = c;
    }
    colourrank rank{};
    for (int i = 0; i < 15; ++i)
        rank[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] =
            static_cast<std::uint8_t>(i + 1);
    return rank;
}

namespace {

// Whether the n (up to 8) pixels at p are all black: most of a page is.
bool allblack(const std::uint8_t* p, int n) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, static_cast<std::size_t>(n));
    return (word & 0x0F0F0F0F0F0F0F0Full) == 0;
}

// The sets of colours (bit c for colour c; black left out) of the output pixels in out, of a
// width x height page shrunk or enlarged to outwidth x outheight, row by row into sets. count,
// when given, gains the pixels of colours 1..15 of the source rows the rows of out cover, each
// row once. Black runs of eight pixels are passed over a machine word at a time.
void gathersets(const std::uint8_t* page, int width, int height, int outwidth, int outheight,
                const pagebox& out, std::uint16_t* sets, std::array<long, 16>* count) {
    static std::vector<int> column, first;
    const int w = out.width();
    int sx0 = 0, sx1 = 0, last = 0;
    blockspan(out.x0, outwidth, width, sx0, last);
    blockspan(out.x1 - 1, outwidth, width, last, sx1);
    const bool shrinking = outwidth <= width;
    if (shrinking) {
        // Each source column of the span belongs to one output pixel.
        column.resize(static_cast<std::size_t>(sx1 - sx0));
        for (int ox = out.x0; ox < out.x1; ++ox) {
            int x0 = 0, x1 = 0;
            blockspan(ox, outwidth, width, x0, x1);
            for (int x = x0; x < x1; ++x) column[static_cast<std::size_t>(x - sx0)] = ox - out.x0;
        }
    } else {
        first.resize(static_cast<std::size_t>(w));
        for (int ox = out.x0; ox < out.x1; ++ox)
            blockspan(ox, outwidth, width, first[static_cast<std::size_t>(ox - out.x0)], last);
    }
    std::fill(sets, sets + static_cast<std::size_t>(w) * out.height(), std::uint16_t{0});
    std::array<std::array<long, 16>, 4> tally{};
    int counted = -1;  // source rows up to this one are in count (rows repeat when enlarging)
    for (int oy = out.y0; oy < out.y1; ++oy) {
        int y0 = 0, y1 = 0;
        blockspan(oy, outheight, height, y0, y1);
        std::uint16_t* row = sets + static_cast<std::size_t>(oy - out.y0) * w;
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* p = page + static_cast<std::size_t>(y) * width;
            const bool countrow = count != nullptr && y > counted;
            if (countrow) counted = y;
            if (!shrinking) {
                for (int ox = 0; ox < w; ++ox)
                    row[ox] |= static_cast<std::uint16_t>(
                        1u << (p[first[static_cast<std::size_t>(ox)]] & 15) & ~1u);
                if (countrow)
                    for (int x = 0; x < width; ++x)
                        ++tally[static_cast<std::size_t>(x & 3)][p[x] & 15];
                continue;
            }
            for (int x = sx0; x < sx1; x += 8) {
                const int n = std::min(8, sx1 - x);
                if (allblack(p + x, n)) continue;
                // A column's colours gather in a register and are stored once, and four
                // tallies take turns, so that no pixel waits for the one before it.
                const int* col = &column[static_cast<std::size_t>(x - sx0)];
                int current = col[0];
                unsigned gathered = 0;
                for (int i = 0; i < n; ++i) {
                    const unsigned c = p[x + i] & 15u;
                    if (col[i] != current) {
                        row[current] |= static_cast<std::uint16_t>(gathered & ~1u);
                        gathered = 0;
                        current = col[i];
                    }
                    gathered |= 1u << c;
                    if (countrow) ++tally[static_cast<std::size_t>(i & 3)][c];
                }
                row[current] |= static_cast<std::uint16_t>(gathered & ~1u);
            }
        }
    }
    if (count == nullptr) return;
    for (const auto& t : tally)
        for (std::size_t c = 1; c < 16; ++c) (*count)[c] += t[c];
}

// Each set's highest-ranked colour (black for an empty set), into out.
void pickcolours(const std::uint16_t* sets, std::size_t n, const colourrank& rank,
                 std::uint8_t* out) {
    std::array<int, 15> bydescendingrank{};
    for (int c = 1; c < 16; ++c)
        bydescendingrank[static_cast<std::size_t>(15 - rank[static_cast<std::size_t>(c)])] = c;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t colour = 0;
        if (sets[i] != 0)
            for (int c : bydescendingrank)
                if (sets[i] >> c & 1) {
                    colour = static_cast<std::uint8_t>(c);
                    break;
                }
        out[i] = colour;
    }
}

// The picture's cells cells.col0..col1 - 1 of rows row0..row1 - 1 made from their shrunk
// pixels (scaled, stride apart, starting at cell col0, row0) and put in frame with the
// picture's corner at left, top. A two-colour page shows black and white.
void placecells(const std::uint8_t* scaled, int stride, const cellbox& cells, cellshape shape,
                const colourrank& rank, int colors, termframe& frame, int left, int top) {
    const cellgrid grid = gridof(shape);
    for (int r = cells.row0; r < cells.row1; ++r)
        for (int c = cells.col0; c < cells.col1; ++c) {
            const std::uint8_t* pixels =
                scaled + static_cast<std::size_t>((r - cells.row0) * grid.down) * stride +
                static_cast<std::size_t>((c - cells.col0) * grid.across);
            termcell cell = cellfor(pixels, stride, shape, rank);
            if (colors == 2) {
                cell.fg = cell.fg ? 15 : 0;
                cell.bg = cell.bg ? 15 : 0;
            }
            frame.at(left + c, top + r) = cell;
        }
}

}  // namespace

colourrank scalepage(const std::uint8_t* page, int width, int height, std::uint8_t* out,
                     int outwidth, int outheight, std::array<long, 16>* counts) {
    static std::vector<std::uint16_t> sets;
    sets.resize(static_cast<std::size_t>(outwidth) * outheight);
    std::array<long, 16> count{};
    gathersets(page, width, height, outwidth, outheight, {0, 0, outwidth, outheight}, sets.data(),
               &count);
    if (counts != nullptr) *counts = count;
    const colourrank rank = rankcolours(count);
    pickcolours(sets.data(), sets.size(), rank, out);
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

    placecells(scaled.data(), outwidth, {0, 0, cols, rows}, shape, rank, g.colors, frame,
               (frame.cols - cols) / 2, (frame.rows - rows) / 2);
    return true;
}

namespace {

// Brings kept to page within b, moving count from the colours it had to those it has: rows
// compared a word at a time, most of a change's box being as it was.
void takechange(std::uint8_t* kept, const std::uint8_t* page, int width, const pagebox& b,
                std::array<long, 16>& count) {
    std::array<std::array<long, 16>, 4> tally{};
    for (int y = b.y0; y < b.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::uint8_t* was = kept + row;
        const std::uint8_t* now = page + row;
        for (int x = b.x0; x < b.x1; x += 8) {
            const std::size_t n = static_cast<std::size_t>(std::min(8, b.x1 - x));
            if (std::memcmp(was + x, now + x, n) == 0) continue;
            // Every pixel of the run moves its count, an unchanged one back where it was: no
            // pixel waits on a guess whether it changed.
            for (std::size_t i = 0; i < n; ++i) {
                --tally[i & 3][was[x + i] & 15];
                ++tally[i & 3][now[x + i] & 15];
            }
            std::memcpy(was + x, now + x, n);
        }
    }
    for (const auto& t : tally)
        for (std::size_t c = 0; c < 16; ++c) count[c] += t[c];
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

    takechange(page_.data(), page.data(), g.width, b, count_);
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
    const pagebox out{c0 * grid.across, r0 * grid.down, c1 * grid.across, r1 * grid.down};
    const std::size_t n = static_cast<std::size_t>(out.width()) * out.height();
    sets_.resize(n);
    scaled_.resize(n);
    gathersets(page.data(), g.width, g.height, outwidth, outheight, out, sets_.data(), nullptr);
    pickcolours(sets_.data(), n, rank, scaled_.data());
    const int left = (frame.cols - cols) / 2, top = (frame.rows - rows) / 2;
    placecells(scaled_.data(), out.width(), {c0, r0, c1, r1}, shape, rank, g.colors, frame, left,
               top);
    changed = {left + c0, top + r0, left + c1, top + r1};
    return true;
}

}  // namespace pc
