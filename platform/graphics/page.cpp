// The page drawn on and the page shown. Showing a page is announced to the machine's page
// observers (the pacing, the front-end, the recorder); this call knows none of them.
#include "platform/graphics/graphics.h"
#include "platform/graphics/state.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/machine/pagebox.h"

namespace pc {

void setactivepage(int page) {
    machinestate& m = machine();
    // A one-page mode draws on its only page whatever is asked.
    if (!graph.inmode || m.geometry.pages <= 1) return;
    if (page < 0 || page >= m.geometry.pages) return;
    m.activepage = page;
}

void setvisualpage(int page) {
    machinestate& m = machine();
    if (!graph.inmode) return;
    if (page >= 0 && page < m.geometry.pages) m.visualpage = page;
    m.pagedirty = true;
    markshown(m.visualpage);
    announce(moment::pageshown);
}

}  // namespace pc
