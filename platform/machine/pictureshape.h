// The shape of the PC's picture: every mode (640x200, 640x350, 640x480 graphics and the text
// screens alike) fills the same 4:3 face of the monitor, so each display fits that shape into
// what it has, with black bars beside or above. Inline, for the window's module too, which
// takes no code of the machine.
#pragma once

namespace pc {

struct picturefit {
    int w = 0, h = 0;
    bool operator==(const picturefit&) const = default;
};

// The largest 4:3 picture within width x height units, each unit unitwidth x unitheight (a
// pixel 1 x 1, a terminal's cell 1 x 2), in those units: the whole width or the whole height,
// the other side rounded down. 0 x 0 for a size or unit that is not positive.
constexpr picturefit fitpicture(int width, int height, int unitwidth = 1, int unitheight = 1) {
    if (width <= 0 || height <= 0 || unitwidth <= 0 || unitheight <= 0) return {};
    const long long across = 1LL * width * unitwidth, down = 1LL * height * unitheight;
    if (across * 3 <= down * 4)  // taller than 4:3: bars above and below
        return {width, int(across * 3 / (4LL * unitheight))};
    return {int(down * 4 / (3LL * unitwidth)), height};  // wider: bars left and right
}

}  // namespace pc
