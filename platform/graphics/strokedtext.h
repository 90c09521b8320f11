// Stroked text: the strokes outtext draws, for those who want to draw the very same ones
// elsewhere (the benchmark's reference renderer).
#pragma once

namespace pc {

struct strokesegment {
    int x0, y0, x1, y1;  // page pixels, both ends drawn
};

// The segments outtext(text) would draw now, with the current position, style, scale and
// justification, before clipping to the page. Stores at most max of them and returns how
// many there are.
int textstrokes(const char* text, strokesegment* out, int max);

}  // namespace pc
