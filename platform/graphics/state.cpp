// Settings of the graphics layer: position, justification, text style, colours, viewport.
#include "platform/graphics/state.h"

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace pc {

graphicsstate graph;

// Also serves as the mask for colour numbers, which works because the counts are powers of two: 16
// colours give 15, binary 1111.
int maxcolor() {
    int colors = machine().geometry.colors;
    return colors > 0 ? colors - 1 : 0;
}

// Needs the new mode's geometry in place, since maxcolor reads it. The pending result and the open
// driver and mode are left alone.
void setgraphdefaults() {
    machinestate& m = machine();
    graph.x = graph.y = 0;
    graph.horiz = 0;
    graph.vert = 2;
    graph.font = 0;
    graph.direction = 0;
    graph.charsize = 0;
    graph.recordmx = graph.recorddx = graph.recordmy = graph.recorddy = 1;
    graph.scalemx = graph.scaledx = graph.scalemy = graph.scaledy = 1;
    graph.color = maxcolor();
    graph.fillpattern = 1;
    graph.fillcolor = maxcolor();
    m.activepage = 0;
    m.visualpage = 0;
}

// Drawing calls fetch this afresh, so a change of page or mode takes effect at the next call.
std::uint8_t* activepixels() {
    machinestate& m = machine();
    if (!graph.inmode || !m.graphics) return nullptr;
    if (m.activepage < 0 || m.activepage >= static_cast<int>(m.pages.size())) return nullptr;
    auto& page = m.pages[m.activepage];
    std::size_t need = static_cast<std::size_t>(m.geometry.width) * m.geometry.height;
    // A page shorter than the geometry is refused, because line and span drawing clip against
    // width and height, not the buffer's size.
    if (need == 0 || page.size() < need) return nullptr;
    return page.data();
}

void getviewsettings(viewporttype* vp) {
    vp->left = 0;
    vp->top = 0;
    vp->right = getmaxx();
    vp->bottom = getmaxy();
    vp->clip = 1;
}

int getmaxx() { return machine().geometry.width - 1; }
int getmaxy() { return machine().geometry.height - 1; }

void moveto(int x, int y) {
    graph.x = x;
    graph.y = y;
}

void settextjustify(int horiz, int vert) {
    // One bad value rejects both, leaving the previous justification in force.
    if (horiz < 0 || horiz > 2 || vert < 0 || vert > 2) {
        graph.result = grerror;
        return;
    }
    graph.horiz = horiz;
    graph.vert = vert;
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    // Factors the mode cannot use are ignored as a whole, and so is a zero divisor, which
    // could not scale anything.
    if (multx > getmaxx() || divx > getmaxx() || multy > getmaxy() || divy > getmaxy()) return;
    if (divx == 0 || divy == 0) return;
    graph.recordmx = multx;
    graph.recorddx = divx;
    graph.recordmy = multy;
    graph.recorddy = divy;
}

// Larger numbers wrap: with 16 colours 17 becomes 1, with two colours 2 becomes 0.
void setcolor(int color) { graph.color = color & maxcolor(); }

void setfillstyle(int pattern, int color) {
    // Stored as given; fillpoly distinguishes only 0, the background fill, from the rest.
    graph.fillpattern = pattern;
    graph.fillcolor = color & maxcolor();
}

}  // namespace pc
