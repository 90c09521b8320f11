/*
 * Takes the program from start-up through graphics mode and the word show to shutdown. The images
 * are registered before initgraph runs, since it is given an empty driver path. initgraph fills in
 * the driver, which decides whether the show runs, and the mode.
 */
#include "wordshow/startgraphics.h"

#include <cstdio>

#include "platform/dos/dosfile.h"
#include "platform/dos/programend.h"
#include "platform/graphics/graphics.h"
#include "textscreen/attrmap.h"
#include "textscreen/videosetup.h"
#include "wordfile/wordfile.h"
#include "wordshow/showwords.h"

std::int16_t drivernumber = 0;
std::int16_t graphicsmode = 0;

void startgraphics() {
    // Set on each call, because initgraph overwrites it with the driver found.
    drivernumber = pc::detect;
    pc::initgraph(&drivernumber, &graphicsmode, "");
    // Kept in a variable because graphresult resets the error once read.
    int code = pc::graphresult();
    if (code != pc::grok) {
        std::printf(" Graphics System Error: %s\n", pc::grapherrormsg(code));
        pc::dosexit(1);
    }
}

bool registerimages(const linkedimages& images) {
    return pc::registerbgidriver(images.cgadriver) >= 0 &&
           pc::registerbgidriver(images.egavgadriver) >= 0 &&
           pc::registerbgifont(images.triplexfont) >= 0 &&
           pc::registerbgifont(images.sansseriffont) >= 0;
}

// The adapters the show is drawn for; every other driver opens graphics mode and ends.
static bool showsonthisdriver(std::int16_t driver) {
    return driver == pc::cgadriver || driver == pc::egadriver || driver == pc::vgadriver;
}

int wordshowmain(const linkedimages& images) {
    videosetup();
    setattrmap(0);
    if (!registerimages(images)) return 1;
    startgraphics();
    if (showsonthisdriver(drivernumber)) showwords();
    closewordfile();
    pc::closegraph();
    return 0;
}
