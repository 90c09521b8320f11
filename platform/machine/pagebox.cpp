#include "platform/machine/pagebox.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/machine/machine.h"

namespace pc {
namespace {

// Where row differs from the picture's row within x0..x1 - 1: first and last column, both
// -1 when nowhere. Compared a word at a time, as memcmp would, and then to the byte.
void rowdiffers(const std::uint8_t* row, const std::uint8_t* picture, int x0, int x1, int& first,
                int& last) {
    first = last = -1;
    int x = x0;
    while (x + 8 <= x1 && std::memcmp(row + x, picture + x, 8) == 0) x += 8;
    while (x < x1 && row[x] == picture[x]) ++x;
    if (x == x1) return;
    first = x;
    int y = x1;
    while (y - 8 >= x && std::memcmp(row + y - 8, picture + y - 8, 8) == 0) y -= 8;
    while (y > x && row[y - 1] == picture[y - 1]) --y;
    last = y - 1;
}

}  // namespace

pagebox join(const pagebox& a, const pagebox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

pagebox clipbox(const pagebox& b, int width, int height) {
    pagebox c{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
    return c.empty() ? pagebox{} : c;
}

void markdrawn(int page, const pagebox& box) {
    machinestate& m = machine();
    const pagebox b = clipbox(box, m.geometry.width, m.geometry.height);
    if (b.empty() || page < 0 || page >= static_cast<int>(m.unlike.size())) return;
    m.unlike[static_cast<std::size_t>(page)] = join(m.unlike[static_cast<std::size_t>(page)], b);
    // Drawn while on view: a front-end may look at the page before it is shown again and
    // show the drawing already, so the next showing, whatever it changes, changes that too.
    if (page == m.visualpage) {
        m.viewdrawn = join(m.viewdrawn, b);
        m.pagechange = join(m.pagechange, b);
    }
}

void markshown(int page) {
    machinestate& m = machine();
    const int w = m.geometry.width, h = m.geometry.height;
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const pagebox all = clipbox({0, 0, w, h}, w, h);
    pagebox change{};
    if (page < 0 || page >= static_cast<int>(m.pages.size()) ||
        m.pages[static_cast<std::size_t>(page)].size() < size) {
        change = all;
    } else if (m.onview.size() != size) {
        const std::uint8_t* from = m.pages[static_cast<std::size_t>(page)].data();
        m.onview.assign(from, from + size);
        change = all;
    } else {
        // Only the part drawn since the page was last like the view can differ; of that, the
        // part that does is the change (a drawing in the colour already there changes nothing).
        const pagebox maybe = m.unlike[static_cast<std::size_t>(page)];
        const std::uint8_t* pixels = m.pages[static_cast<std::size_t>(page)].data();
        for (int y = maybe.y0; y < maybe.y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            int first = 0, last = 0;
            rowdiffers(pixels + row, m.onview.data() + row, maybe.x0, maybe.x1, first, last);
            if (first < 0) continue;
            std::memcpy(m.onview.data() + row + first, pixels + row + first,
                        static_cast<std::size_t>(last - first + 1));
            change = join(change, {first, y, last + 1, y + 1});
        }
    }
    // Every other page differed from the picture before only where it was unlike it, and
    // the picture differs from this one only within the change.
    for (pagebox& other : m.unlike) other = join(other, change);
    if (page >= 0 && page < static_cast<int>(m.unlike.size()))
        m.unlike[static_cast<std::size_t>(page)] = {};
    m.shownchange = change;
    m.pagechange = join(m.pagechange, join(change, m.viewdrawn));
    m.viewdrawn = {};
}

void markeverything() {
    machinestate& m = machine();
    const pagebox all =
        clipbox({0, 0, m.geometry.width, m.geometry.height}, m.geometry.width, m.geometry.height);
    m.unlike.fill(all);
    m.pagechange = all;
    m.viewdrawn = {};
}

}  // namespace pc
