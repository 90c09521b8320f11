/*
 * Computes where the picture goes in a window and how large the window starts, keeping no state.
 * placepicture and startsize both build on wholemultiple, the number of 640x480 units that fit.
 */
#include "platform/display/window/place.h"

#include <algorithm>

#include "platform/machine/pictureshape.h"

namespace pc {

namespace {

int wholemultiple(int width, int height) {
    // The tighter direction decides: 1920x1080 gives min(3, 2) = 2, and less than one unit gives
    // 0.
    return std::min(width / picturewidth, height / pictureheight);
}

}  // namespace

scaling nextscaling(scaling s) {
    switch (s) {
    case scaling::sharp: return scaling::whole;
    case scaling::whole: return scaling::smooth;
    case scaling::smooth: break;
    }
    return scaling::sharp;
}

const char* scalingname(scaling s) {
    switch (s) {
    case scaling::sharp: return "sharp";
    case scaling::whole: return "whole pixels";
    case scaling::smooth: return "smooth";
    }
    return "";
}

area join(area a, area b) {
    // An empty area is left out, or its corner at 0, 0 would stretch the result to the origin.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

placement placepicture(int width, int height, scaling mode) {
    placement p;
    if (width <= 0 || height <= 0) return p;
    int k = mode == scaling::whole ? wholemultiple(width, height) : 0;
    if (k >= 1) {
        p.w = k * picturewidth;
        p.h = k * pictureheight;
    } else {
        const picturefit fit = fitpicture(width, height);
        p.w = fit.w;
        p.h = fit.h;
    }
    // For 1920x1080 in whole mode, 1280x960 lands at x = 320, y = 60.
    p.x = (width - p.w) / 2;
    p.y = (height - p.h) / 2;
    return p;
}

windowsize startsize(int usablewidth, int usableheight) {
    int k = std::max(1, wholemultiple(usablewidth, usableheight));
    return {k * picturewidth, k * pictureheight};
}

}  // namespace pc
