// The picture scaled into the window's pixels on the processor, for hosts whose drawing is not
// done by a graphics card: only the part that changed is scaled and sent, and any part comes
// out exactly as it would in the whole picture, so parts drawn at different times fit together.
#pragma once
#include <cstdint>

#include "platform/display/window/place.h"

namespace pc {

// The window pixels that show any of the source area of a srcw x srch picture placed at p,
// including those that blend it with its neighbours in smooth scaling.
area windowarea(area source, int srcw, int srch, const placement& p);

// Scales the picture into the window pixels of dest (clipped to the placement), writing
// 0x00RRGGBB pixels into window, which has pitch pixels a row. Smooth: bilinear between the four
// nearest source pixels; sharp: the same neighbours, blended only within the window pixel that
// straddles a source pixel's edge; whole: each window pixel takes the source pixel under its
// centre.
void scaleinto(const std::uint32_t* source, int srcw, int srch, const placement& p, scaling mode,
               area dest, std::uint32_t* window, int pitch);

// Brings a frame of framew x frameh pixels (pitch a row) that shows the picture placed at p up
// to date: the frame pixels that show the picture's changed area, or (everything) the whole
// placement with the black bars around it. Returns the frame pixels to send on: those, or
// (everything) the whole frame.
area scaleframe(const std::uint32_t* source, int srcw, int srch, const placement& p, scaling mode,
                area changed, bool everything, std::uint32_t* frame, int framew, int frameh,
                int pitch);

}  // namespace pc
