// The frame rate, as XScreenSaver's hacks show it when started with --fps: the pictures put in
// the window each second, measured over a second or more and written "FPS: 39.8" in the lower
// left corner, white on black, in the PC's own 8x16 font (twice that size on a window of 960
// lines or more, so it stays readable on a large screen).
#pragma once
#include <cstdint>

#include "platform/display/window/place.h"

namespace pc {

struct framerate {
    std::uint64_t since = 0;  // the start of the second being counted, in ms
    int frames = 0;           // pictures put in the window since then
    int tenths = -1;          // the last rate measured, in tenths a second; -1 before the first
    // One picture put in the window at ms (a steady clock, never 0); the first only starts
    // the count.
    void count(std::uint64_t ms);
};

// Draws the readout of rate into pixels (w x h, 0x00RRGGBB, stride pixels a row) over what is
// there, always the same box whatever the number, so a shorter one leaves nothing of a longer
// one; returns that box (empty when the window is too small for it).
area drawframerate(const framerate& rate, std::uint32_t* pixels, int w, int h, int stride);

}  // namespace pc
