// The 80 x 25 text screen as a picture, for the recording: 8 x 16 cells in the window
// display's code page 437 font, in the adapter's sixteen colours, with the cursor.
#pragma once
#include <array>
#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/record/record.h"

namespace pc {

constexpr int textpicturewidth = textcols * 8;    // 640
constexpr int textpictureheight = textrows * 16;  // 400

using textpicture = std::array<std::uint8_t, textpicturewidth * textpictureheight>;

// Draws the machine's text page into picture and describes it. Blinking text is drawn as it
// looks with the blink on: a still picture has no phase.
screenimage drawtextscreen(textpicture& picture);

}  // namespace pc
