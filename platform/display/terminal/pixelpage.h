// The visual page kept on a terminal as images, one a band: what was sent last, so that a
// new page sends again only the bands whose page rows changed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/terminal/answers/replies.h"
#include "platform/display/terminal/pixels.h"
#include "platform/machine/machine.h"

namespace pc {

class pixelpage {
public:
    // Where the picture goes from now on; everything is sent again at the next compose.
    void place(const pictureplace& p);
    const pictureplace& placed() const { return place_; }
    // The terminal's screen was cleared or taken by text: everything is sent again.
    void forget() { sent_.clear(); }

    // Appends the bytes that bring the terminal's picture to the visual page: for each band
    // whose page rows differ from those last sent, the cursor moved to the band's first cell
    // and the band as one image. blend: smooth scaling with blended registers.
    // Returns the number of bands sent.
    int compose(const machinestate& m, pixelmode mode, bool blend, std::string& out);

private:
    pictureplace place_;
    std::vector<std::uint8_t> sent_;  // the page as last sent, empty: nothing sent
    int sentwidth_ = 0, sentheight_ = 0, sentcolors_ = 0;
    std::vector<std::uint8_t> band_;  // one band's registers
    pixelscratch scratch_;
};

}  // namespace pc
