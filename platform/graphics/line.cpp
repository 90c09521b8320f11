// Line and span drawing for the text strokes and the polygon fill.
#include "platform/graphics/line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pc {
namespace {

// The unchecked form walks a pointer through the page; the checked one, for lines that leave
// the page, tests every pixel and never forms an address outside it.
template <bool checked>
void bresenham(const pagepixels& page, int x0, int y0, int x1, int y1, std::uint8_t color) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    long stepy = sy * static_cast<long>(page.width);
    std::uint8_t* p = checked ? nullptr : page.pixels + static_cast<long>(y0) * page.width + x0;
    auto plot = [&](int x, int y) {
        if constexpr (checked) {
            if (static_cast<unsigned>(x) < static_cast<unsigned>(page.width) &&
                static_cast<unsigned>(y) < static_cast<unsigned>(page.height))
                page.pixels[static_cast<long>(y) * page.width + x] = color;
        } else {
            *p = color;
        }
    };
    auto move = [&](long by) {
        if constexpr (!checked) p += by;
    };
    // One loop per major axis keeps the inner loop free of the choice.
    auto run = [&]<bool xmajor>(int major, int minor) {
        int err = 2 * minor - major;
        int x = x0, y = y0;
        for (int i = 0;; ++i) {
            plot(x, y);
            if (i == major) break;
            if (err > 0) {
                if constexpr (xmajor) { y += sy; move(stepy); } else { x += sx; move(sx); }
                err -= 2 * major;
            }
            err += 2 * minor;
            if constexpr (xmajor) { x += sx; move(sx); } else { y += sy; move(stepy); }
        }
    };
    if (dx >= dy)
        run.template operator()<true>(dx, dy);
    else
        run.template operator()<false>(dy, dx);
}

}  // namespace

void drawline(const pagepixels& page, int x0, int y0, int x1, int y1, std::uint8_t color) {
    int left = std::min(x0, x1), right = std::max(x0, x1);
    int top = std::min(y0, y1), bottom = std::max(y0, y1);
    if (right < 0 || bottom < 0 || left >= page.width || top >= page.height) return;
    if (left >= 0 && top >= 0 && right < page.width && bottom < page.height)
        bresenham<false>(page, x0, y0, x1, y1, color);
    else
        bresenham<true>(page, x0, y0, x1, y1, color);
}

void drawspan(const pagepixels& page, int x0, int x1, int y, std::uint8_t color) {
    if (y < 0 || y >= page.height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, page.width - 1);
    if (x0 > x1) return;
    std::memset(page.pixels + static_cast<long>(y) * page.width + x0, color,
                static_cast<std::size_t>(x1 - x0 + 1));
}

}  // namespace pc
