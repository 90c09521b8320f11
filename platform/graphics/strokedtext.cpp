// Text in the registered stroked fonts, scaled by the factors taken at settextstyle and drawn
// as one-pixel lines.
//
// A font unit is one pixel across at factors 1/1. Down, it is scaled by the mode's aspect as
// well, so that a glyph keeps its shape on a 4:3 monitor: on 640x200 a unit is 200*4/(640*3)
// of a pixel high, on 640x480 exactly one.
#include "platform/graphics/strokedtext.h"

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/graphics/image.h"
#include "platform/graphics/imageformat.h"
#include "platform/graphics/line.h"
#include "platform/graphics/state.h"
#include "platform/machine/machine.h"
#include "platform/machine/pagebox.h"

namespace pc {
namespace {

constexpr int fixedshift = 16;  // positions are 16.16 fixed point while they are scaled
constexpr std::int64_t fixedhalf = std::int64_t(1) << (fixedshift - 1);

int topixel(std::int64_t fixed) { return static_cast<int>((fixed + fixedhalf) >> fixedshift); }

struct glyphref {
    const signed char* vertices;
    int count;
    int left, right;
};

bool findglyph(const strokefont& f, unsigned char c, glyphref* g) {
    int index = c - f.first;
    if (index < 0 || index >= f.count) return false;
    const unsigned char* entry = f.glyphs + index * image::glyphentrysize;
    g->vertices = f.vertices + 2 * image::get16(entry);
    g->count = image::get16(entry + 2);
    g->left = static_cast<signed char>(entry[4]);
    g->right = static_cast<signed char>(entry[5]);
    return true;
}

// Width of the text in font units.
int textunits(const strokefont& f, const char* text) {
    int units = 0;
    glyphref g;
    for (const char* c = text; *c; ++c)
        if (findglyph(f, static_cast<unsigned char>(*c), &g)) units += g.right - g.left;
    return units;
}

// Where a font point lands: page position = origin + ux * along + uy * across, 16.16.
struct placement {
    std::int64_t ox, oy;
    std::int64_t alongx, alongy;    // per unit along the text
    std::int64_t acrossx, acrossy;  // per unit of glyph height
};

placement place(const strokefont& f, int units) {
    const pagegeometry& geo = machine().geometry;
    std::int64_t sx = (std::int64_t(graph.scalemx) << fixedshift) / graph.scaledx;
    std::int64_t sy = (std::int64_t(graph.scalemy) << fixedshift) / graph.scaledy;
    if (graph.charsize > 0) sx = sy = (std::int64_t(graph.charsize) << fixedshift) / 4;
    // Screen y scale of the mode: its height over the height a 4:3 square-pixel screen of
    // that width would have.
    std::int64_t aspectnum = std::int64_t(geo.height) * 4, aspectden = std::int64_t(geo.width) * 3;
    if (aspectden == 0) aspectnum = aspectden = 1;
    int reference = graph.vert == 0   ? 2 * f.baseline
                    : graph.vert == 1 ? f.captop + f.baseline
                                      : 2 * f.captop;  // doubled units
    placement p{};
    if (graph.direction == 0) {
        p.alongx = sx;
        p.acrossy = sy * aspectnum / aspectden;
        p.ox = (std::int64_t(graph.x) << fixedshift) - graph.horiz * units * p.alongx / 2;
        p.oy = (std::int64_t(graph.y) << fixedshift) - reference * p.acrossy / 2;
    } else {
        p.alongy = -(sx * aspectnum / aspectden);
        p.acrossx = sy;
        p.ox = (std::int64_t(graph.x) << fixedshift) - reference * p.acrossx / 2;
        p.oy = (std::int64_t(graph.y) << fixedshift) - graph.horiz * units * p.alongy / 2;
    }
    return p;
}

// Calls segment(x0, y0, x1, y1) for every stroke of the text; returns the text's width in
// font units, 0 when no stroked font is selected.
template <typename sink>
int forstrokes(const char* text, sink&& segment) {
    const strokefont* f = registeredfont(graph.font);
    if (f == nullptr || text == nullptr) return 0;
    int units = textunits(*f, text);
    placement p = place(*f, units);
    int pen = 0;
    glyphref g;
    for (const char* c = text; *c; ++c) {
        if (!findglyph(*f, static_cast<unsigned char>(*c), &g)) continue;
        // Where the glyph's own origin lands; its points are placed from there.
        const std::int64_t originx = p.ox + std::int64_t(pen - g.left) * p.alongx;
        const std::int64_t originy = p.oy + std::int64_t(pen - g.left) * p.alongy;
        bool down = false;
        int px = 0, py = 0;
        const signed char* end = g.vertices + 2 * g.count;
        for (const signed char* v = g.vertices; v != end; v += 2) {
            int gx = v[0], gy = v[1];
            if (gx == image::penup) {
                down = false;
                continue;
            }
            int x = topixel(originx + gx * p.alongx + gy * p.acrossx);
            int y = topixel(originy + gx * p.alongy + gy * p.acrossy);
            if (down) segment(px, py, x, y);
            px = x;
            py = y;
            down = true;
        }
        pen += g.right - g.left;
    }
    return units;
}

}  // namespace

void settextstyle(int font, int direction, int charsize) {
    if (font != 0 && registeredfont(font) == nullptr) {
        graph.result = grinvalidfont;
        return;
    }
    if (direction != 0 && direction != 1) {
        graph.result = grerror;
        return;
    }
    graph.font = font;
    graph.direction = direction;
    graph.charsize = charsize;
    // The factors recorded so far are the ones this style keeps, whatever is recorded later.
    graph.scalemx = graph.recordmx;
    graph.scaledx = graph.recorddx;
    graph.scalemy = graph.recordmy;
    graph.scaledy = graph.recorddy;
}

int textstrokes(const char* text, strokesegment* out, int max) {
    int n = 0;
    forstrokes(text, [&](int x0, int y0, int x1, int y1) {
        if (n < max) out[n] = {x0, y0, x1, y1};
        ++n;
    });
    return n;
}

void outtext(const char* text) {
    std::uint8_t* pixels = activepixels();
    if (pixels == nullptr) return;
    auto& said = machine().pagetext[machine().activepage & 1];
    std::size_t n = 0;
    for (; text[n] != '\0' && n + 1 < said.size(); ++n) said[n] = text[n];
    said[n] = '\0';
    pagepixels page{pixels, machine().geometry.width, machine().geometry.height};
    std::uint8_t color = static_cast<std::uint8_t>(graph.color);
    // The box of the strokes' ends holds every pixel they draw.
    int left = page.width, top = page.height, right = -1, bottom = -1;
    int units = forstrokes(text, [&](int x0, int y0, int x1, int y1) {
        drawline(page, x0, y0, x1, y1, color);
        left = x0 < left ? x0 : left;
        left = x1 < left ? x1 : left;
        right = x0 > right ? x0 : right;
        right = x1 > right ? x1 : right;
        top = y0 < top ? y0 : top;
        top = y1 < top ? y1 : top;
        bottom = y0 > bottom ? y0 : bottom;
        bottom = y1 > bottom ? y1 : bottom;
    });
    if (right >= left) markdrawn(machine().activepage, {left, top, right + 1, bottom + 1});
    // Left-justified horizontal text moves the position past itself; other text leaves it.
    if (graph.direction == 0 && graph.horiz == 0 && units > 0) {
        std::int64_t sx = graph.charsize > 0
                              ? (std::int64_t(graph.charsize) << fixedshift) / 4
                              : (std::int64_t(graph.scalemx) << fixedshift) / graph.scaledx;
        graph.x += topixel(units * sx);
    }
}

}  // namespace pc
