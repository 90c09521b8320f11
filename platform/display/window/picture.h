// The machine's screen as a picture of 0xAARRGGBB pixels, kept by a display that scales it into
// a window or hands it to the web page's canvas: the visual graphics page, or the text screen in
// the PC font (640x400), brought up to date from what changed since the last look.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/window/place.h"
#include "platform/display/window/text.h"

namespace pc {

struct machinepicture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;

    // Brings the picture up to the machine's screen and joins what changed into changed
    // (text cells that look different, the part of the page the machine tells changed). ms: since
    // the display started, for the text's blink. True when the picture was made anew (another mode,
    // another size, or forgotten): all of it must be shown.
    bool update(std::uint64_t ms, area& changed);
    // The next update makes the picture anew.
    void forget() { known = false; }

private:
    textmemo memo;
    bool known = false, graphics = false;
    std::uint8_t mode = 0xFF;
};

}  // namespace pc
