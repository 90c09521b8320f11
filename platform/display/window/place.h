// Where the PC's picture goes in the window. Every mode (640x200, 640x350, 640x480 graphics,
// the 640x400 text area) fills the same 4:3 picture, as on the PC's monitor; the window's other
// shapes get black bars. Sizes are in drawable pixels, so a high-density screen stays sharp.
#pragma once

namespace pc {

struct placement {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const placement&) const = default;
};

// A rectangle of pixels, x1 and y1 exclusive.
struct area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const area&) const = default;
};
area join(area a, area b);

// How the picture is scaled, in the order the window's scaling key steps through them.
enum class scaling {
    sharp,   // as large as fits; every source pixel flat, blended only along its edges
    whole,   // a whole multiple of 640x480, every source pixel the same size where the mode allows
    smooth,  // as large as fits, bilinear
};
scaling nextscaling(scaling s);
const char* scalingname(scaling s);  // "sharp", "whole pixels", "smooth"

constexpr int picturewidth = 640;  // the 4:3 unit picture
constexpr int pictureheight = 480;

// The picture centred in a drawable of width x height, as large as fits at 4:3. whole: the
// largest whole multiple of 640x480 that fits, or the full fit when not even 640x480 does.
placement placepicture(int width, int height, scaling mode);

struct windowsize {
    int w = 0, h = 0;
    bool operator==(const windowsize&) const = default;
};

// The window at start: the largest whole multiple of 640x480 within the room it is given (the
// work area less the window manager's frame), at least 640x480.
windowsize startsize(int usablewidth, int usableheight);

}  // namespace pc
