// The graphics drivers as data: which adapter each driver number stands for, the file a
// driver that is not linked in comes from, and the mode it opens.
#pragma once
#include <cstdint>

#include "platform/machine/machine.h"

namespace pc {

struct graphicsdriver {
    int number;             // initgraph's driver number
    adapter kind;           // the adapter detection answers it for
    const char* file;       // driver file, looked for when no registered image serves it
    int defaultmode;        // the mode initgraph chooses
    std::uint8_t biosmode;  // video mode of that graphics mode
};

// Null for a number that is no driver.
const graphicsdriver* finddriver(int number);
// Null for an adapter with no graphics (none, MDA).
const graphicsdriver* detectdriver(adapter a);

// Load the driver that serves this number from its file in path (empty: the current
// directory) and keep it until releasedriverfile. Returns grok, grfilenotfound,
// grinvaliddriver or grnoloadmem; lastdriverfile() names the file looked for.
int loaddriverfile(const graphicsdriver& d, const char* path);
void releasedriverfile();
const char* lastdriverfile();

}  // namespace pc
