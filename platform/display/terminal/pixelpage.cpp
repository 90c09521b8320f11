#include "platform/display/terminal/pixelpage.h"

#include <cstdio>
#include <cstring>

namespace pc {

void pixelpage::place(const pictureplace& p) {
    place_ = p;
    sent_.clear();
}

int pixelpage::compose(const machinestate& m, pixelmode mode, bool blend, std::string& out) {
    const pagegeometry& g = m.geometry;
    const std::vector<std::uint8_t>& page = m.pages[static_cast<std::size_t>(m.visualpage)];
    const std::size_t size = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    if (mode == pixelmode::cells || place_.width <= 0 || place_.height <= 0 || page.size() < size ||
        size == 0)
        return 0;
    const bool whole = sent_.size() != size || sentwidth_ != g.width || sentheight_ != g.height ||
                       sentcolors_ != g.colors;
    band_.resize(static_cast<std::size_t>(place_.width) *
                 static_cast<std::size_t>(place_.cellheight));
    int sent = 0;
    for (int band = 0, bands = place_.bands(); band < bands; ++band) {
        int first = 0, last = 0;
        bandsource(place_, g.height, band, first, last);
        const std::size_t from =
            static_cast<std::size_t>(first) * static_cast<std::size_t>(g.width);
        const std::size_t count =
            static_cast<std::size_t>(last - first + 1) * static_cast<std::size_t>(g.width);
        if (!whole && std::memcmp(sent_.data() + from, page.data() + from, count) == 0) continue;
        scaleband(scratch_, page.data(), g.width, g.height, g.colors, place_, band, blend,
                  band_.data());
        char move[32];
        std::snprintf(move, sizeof move, "\x1b[%d;%dH", place_.row + band + 1, place_.col + 1);
        out += move;
        if (mode == pixelmode::sixel) {
            sixelimage(scratch_, band_.data(), place_.width, bandheight(place_, band), out);
        } else {
            protocolimage(scratch_, band_.data(), place_.width, bandheight(place_, band), band + 1,
                          out);
        }
        ++sent;
    }
    sent_.assign(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(size));
    sentwidth_ = g.width;
    sentheight_ = g.height;
    sentcolors_ = g.colors;
    return sent;
}

}  // namespace pc
