// What changed on the graphics pages, as boxes of page pixels, so that whoever shows a page
// spends only on the part of it that changed. The graphics layer marks what each drawing
// touched and each page it shows; the machine keeps, per page, where it may differ from the
// picture on view, and hands the part of the view a showing changed to its observers and the
// front-end.
#pragma once

namespace pc {

// Columns x0..x1 - 1 of rows y0..y1 - 1; empty when it holds no pixel.
struct pagebox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int width() const { return empty() ? 0 : x1 - x0; }
    int height() const { return empty() ? 0 : y1 - y0; }
    bool operator==(const pagebox&) const = default;
};

// The smallest box holding both (an empty one adds nothing).
pagebox join(const pagebox& a, const pagebox& b);
// The part of b inside width x height; empty when none is.
pagebox clipbox(const pagebox& b, int width, int height);

// A drawing on page touched box (any coordinates; what lies off the page is left out).
void markdrawn(int page, const pagebox& box);
// Page is put on view: of the part it may differ in from the picture on view, the part it
// does differ in is what this showing changes (machine().shownchange, exact), joined into what
// the front-end has still to take (machine().pagechange). Costs a comparison of that part
// only. Called before the showing is announced.
void markshown(int page);
// Every pixel of every page counts as changed: a mode was set, the pages cleared.
void markeverything();

}  // namespace pc
