// The visual page kept on a terminal as images: after the whole picture, only the part that
// changed is sent again. Sixel draws each image over what is there, so a page sends the cells
// under its change; the image protocol keeps every image it was given and draws them all
// again whenever it draws, so the picture is one image of the part that is not black (the
// terminal's black is the rest), replaced by each page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/terminal/answers/replies.h"
#include "platform/display/terminal/frame.h"
#include "platform/display/terminal/pixels.h"
#include "platform/machine/machine.h"

namespace pc {

class pixelpage {
public:
    // Where the picture goes from now on; everything is sent again at the next compose.
    void place(const pictureplace& p);
    const pictureplace& placed() const { return place_; }
    // The terminal's screen was cleared or taken by text: everything is sent again.
    void forget() {
        known_ = false;
        cover_ = {};
        ink_ = {};
    }

    // Appends the bytes that bring the terminal's picture to the visual page, given that it
    // differs from the page composed last only within change (the whole page the first time,
    // and after forget or another mode): the cursor moved to the first cell of what is sent,
    // and that as one image. blend: smooth scaling with blended registers. Returns the
    // number of images sent.
    int compose(const machinestate& m, const pagebox& change, pixelmode mode, bool blend,
                std::string& out);

private:
    // The picture's cells (from its top left) that show any of the page's box.
    cellbox cellsunder(const pagebox& b, int pagewidth, int pageheight) const;
    // The smallest box of the visual page's pixels within b that holds all that is not black.
    pagebox inkwithin(const machinestate& m, const pagebox& b) const;
    // Scales cells c of the picture into box_, and (keep) into the picture kept.
    void scale(const machinestate& m, const cellbox& c, bool blend, bool keep);

    pictureplace place_;
    bool known_ = false;  // something was sent since the last forget
    int sentwidth_ = 0, sentheight_ = 0, sentcolors_ = 0;
    cellbox cover_;                     // the image protocol's one image, empty: none
    pagebox ink_;                       // what is not black of the page it shows
    std::vector<std::uint8_t> box_;     // the registers of what goes out
    std::vector<std::uint8_t> scaled_;  // the whole picture's, for the image protocol
    pixelscratch scratch_;
};

}  // namespace pc
