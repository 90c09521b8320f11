#include "platform/display/terminal/pixelpage.h"

#include <algorithm>
#include <cstdio>

namespace pc {
namespace {

void moveto(std::string& out, int row, int col) {
    char move[32];
    std::snprintf(move, sizeof move, "\x1b[%d;%dH", row + 1, col + 1);
    out += move;
}

// The image protocol's one image, and its removal.
constexpr int coverimage = 1;
constexpr const char removecover[] = "\x1b_Ga=d,d=I,q=2,i=1\x1b\\";

}  // namespace

void pixelpage::place(const pictureplace& p) {
    place_ = p;
    forget();
}

cellbox pixelpage::cellsunder(const pagebox& b, int pagewidth, int pageheight) const {
    const pictureplace& p = place_;
    // The picture's pixels whose source spans take any of the box's pixels.
    const long x0 = static_cast<long>(b.x0) * p.width / pagewidth;
    const long x1 = (static_cast<long>(b.x1) * p.width + pagewidth - 1) / pagewidth;
    const long y0 = static_cast<long>(b.y0) * p.height / pageheight;
    const long y1 = (static_cast<long>(b.y1) * p.height + pageheight - 1) / pageheight;
    const int cols = (p.width + p.cellwidth - 1) / p.cellwidth;
    return {static_cast<int>(x0 / p.cellwidth), static_cast<int>(y0 / p.cellheight),
            std::min(cols, static_cast<int>((x1 + p.cellwidth - 1) / p.cellwidth)),
            std::min(p.bands(), static_cast<int>((y1 + p.cellheight - 1) / p.cellheight))};
}

// The picture's pixels of cells c: x0..x1 - 1 of rows y0..y1 - 1.
struct pixelsof {
    int x0, y0, x1, y1;
    pixelsof(const pictureplace& p, const cellbox& c)
        : x0(c.col0 * p.cellwidth),
          y0(c.row0 * p.cellheight),
          x1(std::min(c.col1 * p.cellwidth, p.width)),
          y1(std::min(c.row1 * p.cellheight, p.height)) {}
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

void pixelpage::scale(const machinestate& m, const cellbox& c, bool blend, bool keep) {
    const pagegeometry& g = m.geometry;
    const std::vector<std::uint8_t>& page = m.pages[static_cast<std::size_t>(m.visualpage & 1)];
    const pixelsof b(place_, c);
    box_.resize(static_cast<std::size_t>(b.width()) * static_cast<std::size_t>(b.height()));
    scalebox(scratch_, page.data(), g.width, g.height, g.colors, place_, b.x0, b.y0, b.x1, b.y1,
             blend, box_.data());
    if (!keep) return;
    for (int y = 0; y < b.height(); ++y)
        std::copy_n(box_.data() + static_cast<std::size_t>(y) * b.width(), b.width(),
                    scaled_.data() + static_cast<std::size_t>(b.y0 + y) * place_.width + b.x0);
}

int pixelpage::compose(const machinestate& m, const pagebox& change, pixelmode mode, bool blend,
                       std::string& out) {
    const pagegeometry& g = m.geometry;
    const std::vector<std::uint8_t>& page = m.pages[static_cast<std::size_t>(m.visualpage & 1)];
    const std::size_t size = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    if (mode == pixelmode::cells || place_.width <= 0 || place_.height <= 0 || page.size() < size ||
        size == 0)
        return 0;
    const cellbox all{0, 0, (place_.width + place_.cellwidth - 1) / place_.cellwidth,
                      place_.bands()};
    const bool whole =
        !known_ || sentwidth_ != g.width || sentheight_ != g.height || sentcolors_ != g.colors;
    known_ = true;
    sentwidth_ = g.width;
    sentheight_ = g.height;
    sentcolors_ = g.colors;
    const pagebox b = whole ? pagebox{0, 0, g.width, g.height} : clipbox(change, g.width, g.height);
    if (b.empty()) return 0;
    const cellbox under = whole ? all : cellsunder(b, g.width, g.height);
    if (under.empty()) return 0;
    if (mode == pixelmode::sixel) {
        // An image draws over what is there: the cells under the change are all there is.
        const pixelsof at(place_, under);
        scale(m, under, blend, false);
        moveto(out, place_.row + under.row0, place_.col + under.col0);
        sixelimage(scratch_, box_.data(), at.width(), at.height(), out);
        return 1;
    }
    // The image protocol keeps every image it was given and draws them all again each time it
    // draws, the black of the picture too: one image covers what is not black, the terminal's
    // own black the rest, and a page replaces that image. Outside what was not black and what
    // changed the page is black still, so only that is looked at; a word shown on a page that
    // cleared a larger one takes no more than its own box. The picture is kept scaled, so that
    // only the change is scaled again.
    if (whole) scaled_.assign(static_cast<std::size_t>(place_.width) * place_.height, 0);
    scale(m, under, blend, true);
    ink_ = inkwithin(m, whole ? b : join(ink_, b));
    const cellbox cover = ink_.empty() ? cellbox{} : cellsunder(ink_, g.width, g.height);
    if (cover.empty()) {
        if (!cover_.empty()) out += removecover;
        cover_ = {};
        return 0;
    }
    cover_ = cover;
    const pixelsof at(place_, cover);
    box_.resize(static_cast<std::size_t>(at.width()) * static_cast<std::size_t>(at.height()));
    for (int y = 0; y < at.height(); ++y)
        std::copy_n(scaled_.data() + static_cast<std::size_t>(at.y0 + y) * place_.width + at.x0,
                    at.width(), box_.data() + static_cast<std::size_t>(y) * at.width());
    moveto(out, place_.row + cover.row0, place_.col + cover.col0);
    protocolimage(scratch_, box_.data(), at.width(), at.height(), coverimage, out);
    return 1;
}

pagebox pixelpage::inkwithin(const machinestate& m, const pagebox& b) const {
    const pagegeometry& g = m.geometry;
    const std::uint8_t* page = m.pages[static_cast<std::size_t>(m.visualpage & 1)].data();
    const pagebox within = clipbox(b, g.width, g.height);
    pagebox ink{};
    for (int y = within.y0; y < within.y1; ++y) {
        const std::uint8_t* row = page + static_cast<std::size_t>(y) * g.width;
        int x0 = within.x0, x1 = within.x1;
        while (x0 < x1 && row[x0] == 0) ++x0;
        if (x0 == x1) continue;
        while (row[x1 - 1] == 0) --x1;
        ink = join(ink, {x0, y, x1, y + 1});
    }
    return ink;
}

}  // namespace pc
