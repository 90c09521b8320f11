// The sixel a terminal needs for a recorded show at the least: each recorded page (a folder of
// the numbered PNG files WORDSHOW_RECORD writes) scaled into the picture of a terminal of the
// size given, as the pixel display scales it; of each page only the box of picture pixels that
// differ from the page before, widened to whole cells (an image is placed by the cursor), as
// one sixel image by the display's own encoder. Prints the pages read, the reference's bytes
// in all and per page.
// Usage: sixelbox_probe <folder> <cols> <rows> <cellwidth> <cellheight>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/terminal/pixels.h"
#include "tests/support/recordedpage.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <folder> <cols> <rows> <cellwidth> <cellheight>\n",
                     argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const pc::pictureplace place = pc::placepixels(std::atoi(argv[2]), std::atoi(argv[3]),
                                                   std::atoi(argv[4]), std::atoi(argv[5]));
    const int pw = place.width, ph = place.height, cw = place.cellwidth, ch = place.cellheight;
    if (pw <= 0 || ph <= 0) return 2;
    std::vector<std::uint8_t> before(static_cast<std::size_t>(pw) * ph, 0), now(before.size());
    std::vector<std::uint8_t> band(static_cast<std::size_t>(pw) * ch), box;
    pc::pixelscratch scratch;
    std::string out;
    long long bytes = 0;
    int pages = 0;
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/%06d.png", n);
        recordedpage page;
        if (!readrecordedpage((folder + name).c_str(), page)) break;
        ++pages;
        for (int b = 0; b < place.bands(); ++b) {
            pc::scaleband(scratch, page.pixels.data(), page.width, page.height, page.colors, place,
                          b, true, band.data());
            const int h = pc::bandheight(place, b);
            std::copy_n(band.data(), static_cast<std::size_t>(pw) * h,
                        now.data() + static_cast<std::size_t>(b) * ch * pw);
        }
        int x0 = pw, y0 = ph, x1 = -1, y1 = -1;
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * pw + x;
                if (now[at] == before[at] && n > 1) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        before.swap(now);
        if (x1 < 0) continue;
        x0 = x0 / cw * cw;
        y0 = y0 / ch * ch;
        x1 = std::min(pw, (x1 / cw + 1) * cw);
        y1 = std::min(ph, (y1 / ch + 1) * ch);
        const int bw = x1 - x0, bh = y1 - y0;
        box.resize(static_cast<std::size_t>(bw) * bh);
        for (int y = 0; y < bh; ++y)
            std::copy_n(before.data() + static_cast<std::size_t>(y0 + y) * pw + x0, bw,
                        box.data() + static_cast<std::size_t>(y) * bw);
        out.clear();
        char move[32];
        out += std::string(move, static_cast<std::size_t>(std::snprintf(
                                     move, sizeof move, "\x1b[%d;%dH", place.row + y0 / ch + 1,
                                     place.col + x0 / cw + 1)));
        pc::sixelimage(scratch, box.data(), bw, bh, out);
        bytes += static_cast<long long>(out.size());
    }
    std::printf("%d %lld %.0f\n", pages, bytes, pages > 0 ? double(bytes) / pages : 0.0);
    return pages > 0 ? 0 : 1;
}
