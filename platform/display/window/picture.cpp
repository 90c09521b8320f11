#include "platform/display/window/picture.h"

#include <algorithm>

#include "platform/display/window/palette.h"
#include "platform/machine/machine.h"

namespace pc {

bool machinepicture::update(std::uint64_t ms, area& changed) {
    machinestate& m = machine();
    bool anew = !known || m.graphics != graphics || m.videomode != mode;
    graphics = m.graphics;
    mode = m.videomode;
    known = true;

    int w = m.graphics ? m.geometry.width : textwidth;
    int h = m.graphics ? m.geometry.height : textheight;
    if (w <= 0 || h <= 0) return false;
    std::size_t count = static_cast<std::size_t>(w) * h;
    if (anew || w != width || h != height) {
        width = w;
        height = h;
        pixels.assign(count, pcpalette[0]);
        shownpage.assign(count, 0);
        memo.forget();
        changed = {0, 0, w, h};
        anew = true;
        m.pagedirty = true;
    }

    if (!m.graphics) {
        m.textrowdirty.fill(false);
        changed = join(changed, drawtext(machinetextview(ms), memo, pixels.data()));
        return anew;
    }
    if (!m.pagedirty) return anew;
    m.pagedirty = false;
    const auto& page = m.pages[m.visualpage & 1];
    if (page.size() < count) return anew;  // no page memory: the picture stays blank
    area a = pagechange(shownpage.data(), page.data(), w, h);
    for (int y = a.y0; y < a.y1; ++y) {
        std::size_t at = static_cast<std::size_t>(y) * w + a.x0;
        pagepixels(page.data() + at, a.x1 - a.x0, m.geometry.colors, pixels.data() + at);
        std::copy(page.begin() + at, page.begin() + at + (a.x1 - a.x0), shownpage.begin() + at);
    }
    changed = join(changed, a);
    return anew;
}

}  // namespace pc
