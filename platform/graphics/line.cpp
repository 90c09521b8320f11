// Line and span drawing for the text strokes and the polygon fill.
#include "platform/graphics/line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pc {
namespace {

// Both walks are Bresenham's: `major` steps along the longer axis, each with a step across
// whenever the error term turns positive, both ends drawn.

// A line wholly on the page: a pointer walked through it, along and across in page bytes.
void walkinside(std::uint8_t* p, int major, int minor, long along, long across,
                std::uint8_t color) {
    const int up = 2 * minor, down = 2 * major;
    int err = up - major;
    for (int i = 0; i < major; ++i) {
        *p = color;
        if (err > 0) {
            p += across;
            err -= down;
        }
        err += up;
        p += along;
    }
    *p = color;
}

// A line that leaves the page: every pixel tested, no address formed outside it.
void walkclipped(const pagepixels& page, int x, int y, int major, int minor, int alongx, int alongy,
                 int acrossx, int acrossy, std::uint8_t color) {
    const int up = 2 * minor, down = 2 * major;
    int err = up - major;
    for (int i = 0;; ++i) {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(page.width) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(page.height))
            page.pixels[static_cast<long>(y) * page.width + x] = color;
        if (i == major) break;
        if (err > 0) {
            x += acrossx;
            y += acrossy;
            err -= down;
        }
        err += up;
        x += alongx;
        y += alongy;
    }
}

}  // namespace

void drawline(const pagepixels& page, int x0, int y0, int x1, int y1, std::uint8_t color) {
    // Plain comparisons rather than std::min/max, whose references would keep the ends in
    // checked memory in instrumented builds, where this runs for every stroke.
    int left = x0 < x1 ? x0 : x1, right = x0 < x1 ? x1 : x0;
    int top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
    if (right < 0 || bottom < 0 || left >= page.width || top >= page.height) return;
    int dx = right - left, dy = bottom - top;
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    bool xmajor = dx >= dy;
    int major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
    if (left >= 0 && top >= 0 && right < page.width && bottom < page.height) {
        long row = sy * static_cast<long>(page.width);
        walkinside(page.pixels + static_cast<long>(y0) * page.width + x0, major, minor,
                   xmajor ? sx : row, xmajor ? row : sx, color);
    } else {
        walkclipped(page, x0, y0, major, minor, xmajor ? sx : 0, xmajor ? 0 : sy, xmajor ? 0 : sx,
                    xmajor ? sy : 0, color);
    }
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
