/*
 * Keeps a pixel copy of the machine's screen, text or graphics. update first looks for a new mode
 * or size and then blanks the picture, before it redraws the changed text cells or the changed box
 * of the page. It clears the machine's change marks as it goes, so each change is reported once.
 */
#include "platform/display/window/picture.h"

#include "platform/display/window/palette.h"
#include "platform/machine/machine.h"
#include "platform/machine/pagebox.h"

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
        memo.forget();
        changed = {0, 0, w, h};
        anew = true;
        // The blanked picture needs the whole page even if the machine reports no change;
        // otherwise the pagedirty test below would return early.
        m.pagedirty = true;
    }

    if (!m.graphics) {
        m.textrowdirty.fill(false);
        changed = join(changed, drawtext(machinetextview(ms), memo, pixels.data()));
        return anew;
    }
    if (!m.pagedirty) return anew;
    m.pagedirty = false;
    // Outside what the machine says changed since the last look, the picture is the page.
    const pagebox b = anew ? pagebox{0, 0, w, h} : clipbox(m.pagechange, w, h);
    m.pagechange = {};
    const auto& page = m.pages[m.visualpage & 1];
    if (page.size() < count || b.empty()) return anew;  // no page memory: the picture stays blank
    for (int y = b.y0; y < b.y1; ++y) {
        // Page and picture share one layout: at width 640, x0 = 8 on row 2 is index 1288 in both.
        std::size_t at = static_cast<std::size_t>(y) * w + b.x0;
        pagepixels(page.data() + at, b.width(), m.geometry.colors, pixels.data() + at);
    }
    changed = join(changed, area{b.x0, b.y0, b.x1, b.y1});
    return anew;
}

}  // namespace pc
