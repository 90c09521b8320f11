// Filled polygons: a scanline fill in the fill colour, then the outline in the drawing colour.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/line.h"
#include "platform/graphics/state.h"
#include "platform/machine/machine.h"
#include "platform/machine/pagebox.h"

namespace pc {

void fillpoly(int numpoints, const int* points) {
    std::uint8_t* pixels = activepixels();
    if (pixels == nullptr || numpoints < 2 || points == nullptr) return;
    pagepixels page{pixels, machine().geometry.width, machine().geometry.height};
    // Pattern 0 fills with the background colour; every other pattern is drawn solid.
    std::uint8_t fill = graph.fillpattern == 0 ? 0 : static_cast<std::uint8_t>(graph.fillcolor);

    int left = points[0], right = points[0], top = points[1], bottom = points[1];
    for (int i = 1; i < numpoints; ++i) {
        left = std::min(left, points[2 * i]);
        right = std::max(right, points[2 * i]);
        top = std::min(top, points[2 * i + 1]);
        bottom = std::max(bottom, points[2 * i + 1]);
    }
    // The fill and its outline stay within the corners' box.
    markdrawn(machine().activepage, {left, top, right + 1, bottom + 1});
    top = std::max(top, 0);
    bottom = std::min(bottom, page.height - 1);

    // Each edge counts for the rows from its upper end up to, not including, its lower end,
    // so a vertex shared by two edges is crossed once; the outline supplies the lower rows.
    static std::vector<double> crossings;
    crossings.reserve(static_cast<std::size_t>(numpoints));
    for (int y = top; y <= bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < numpoints; ++i) {
            int j = (i + 1) % numpoints;
            int x0 = points[2 * i], y0 = points[2 * i + 1];
            int x1 = points[2 * j], y1 = points[2 * j + 1];
            if (y0 == y1) continue;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            if (y < y0 || y >= y1) continue;
            crossings.push_back(x0 + double(y - y0) * (x1 - x0) / (y1 - y0));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            double a = std::ceil(crossings[k]), b = std::floor(crossings[k + 1]);
            a = std::max(a, -1.0);
            b = std::min(b, double(page.width));
            drawspan(page, static_cast<int>(a), static_cast<int>(b), y, fill);
        }
    }

    std::uint8_t outline = static_cast<std::uint8_t>(graph.color);
    for (int i = 0; i < numpoints; ++i) {
        int j = (i + 1) % numpoints;
        drawline(page, points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1], outline);
    }
}

}  // namespace pc
