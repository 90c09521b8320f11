// Opening and leaving graphics mode, and the layer's error reporting.
#include <cstdio>

#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image.h"
#include "platform/graphics/state.h"
#include "platform/machine/machine.h"
#include "platform/machine/videobios.h"

namespace pc {
namespace {

void entermode(const graphicsdriver& d) {
    // The video mode comes first, since the defaults are worked out for the geometry in force.
    bios_setvideomode(d.biosmode);
    graph.inmode = true;
    setgraphdefaults();
}

}  // namespace

void initgraph(std::int16_t* driver, std::int16_t* mode, const char* path) {
    graph.result = grok;
    const graphicsdriver* d = nullptr;
    // With no adapter fitted even an explicit driver number ends in grnotdetected. Otherwise an
    // explicit number is looked up without being compared with the fitted adapter.
    if (machine().fitted != adapter::none) {
        d = *driver == detect ? detectdriver(machine().fitted) : finddriver(*driver);
    }
    if (d == nullptr) {
        graph.result = grnotdetected;
        return;
    }
    // Under detect the incoming mode is ignored. An explicit driver 9 must come with mode 2, its
    // default; mode 1 gives grinvalidmode.
    int chosen = *driver == detect ? d->defaultmode : *mode;
    if (chosen != d->defaultmode) {
        graph.result = grinvalidmode;
        return;
    }
    // A registered image spares the file. The caller's driver and mode are written only after this
    // step, so a failed call leaves both as they were.
    if (registereddriver(d->number) == nullptr) {
        int loaded = loaddriverfile(*d, path);
        if (loaded != grok) {
            graph.result = loaded;
            return;
        }
    }
    *driver = static_cast<std::int16_t>(d->number);
    *mode = static_cast<std::int16_t>(chosen);
    graph.open = true;
    graph.driver = d->number;
    graph.mode = chosen;
    entermode(*d);
}

void setgraphmode(int mode) {
    const graphicsdriver* d = finddriver(graph.driver);
    // graph.driver keeps its value after closegraph, so open has to be tested as well.
    if (!graph.open || d == nullptr) {
        graph.result = grnoinitgraph;
        return;
    }
    if (mode != d->defaultmode) {
        graph.result = grinvalidmode;
        return;
    }
    graph.mode = mode;
    entermode(*d);
}

// Leaves open and driver alone, so setgraphmode can go back into graphics without another
// initgraph.
void restorecrtmode() {
    if (!graph.inmode) return;
    graph.inmode = false;
    bios_setvideomode(machine().startmode);
}

void closegraph() {
    // After restorecrtmode the text screen stays as it is: closing only releases the layer.
    restorecrtmode();
    releasedriverfile();
    graph.open = false;
}

int graphresult() {
    int code = graph.result;
    graph.result = grok;
    return code;
}

const char* grapherrormsg(int code) {
    // Shared by the formatted messages: the next one overwrites the text an earlier call returned.
    static char text[96];
    switch (code) {
    case grok: return "No error";
    case grnoinitgraph: return "Graphics not initialized";
    case grnotdetected: return "Graphics hardware not detected";
    case grfilenotfound:
        // Names the file of the latest load attempt, without its directory.
        std::snprintf(text, sizeof text, "Device driver file not found (%s)", lastdriverfile());
        return text;
    case grinvaliddriver:
        std::snprintf(text, sizeof text, "Invalid device driver file (%s)", lastdriverfile());
        return text;
    case grnoloadmem: return "Not enough memory to load driver";
    case grinvalidmode: return "Invalid graphics mode";
    case grinvalidfont: return "Invalid font";
    case grerror: return "Graphics error";
    default: std::snprintf(text, sizeof text, "Graphics error (%d)", code); return text;
    }
}

}  // namespace pc
