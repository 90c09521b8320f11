// How the picture's 0xRRGGBB pixels become the pixels of another program's window, whatever
// its visual: a true colour visual of any depth (15, 16, 24, 30 bits) takes each colour by its
// masks; a visual with a colour map (8-bit PseudoColor and the like) has the PC's sixteen
// colours allocated in it, and each pixel takes the nearest of those it got.
#pragma once
#include <cstdint>

#include "platform/display/window/place.h"

namespace pc {

// A colour allocated in a colour map: the picture's colour and the pixel that shows it.
struct mappedcolour {
    std::uint32_t rgb = 0;
    unsigned long pixel = 0;
};

class pixelmap {
public:
    // A true colour visual: each channel's mask, contiguous bits.
    void truecolour(unsigned long redmask, unsigned long greenmask, unsigned long bluemask);
    // A colour map's allocated colours. Pre: 1 <= count <= 16.
    void mapped(const mappedcolour* colours, int count);
    // Whether only the allocated colours show: the picture is then best taken pixel for pixel,
    // unblended, so that every pixel is one of them.
    bool fewcolours() const { return count > 0; }

    unsigned long pixel(std::uint32_t rgb) {
        if (count == 0)
            return red[(rgb >> 16) & 0xFF] | green[(rgb >> 8) & 0xFF] | blue[rgb & 0xFF];
        if (rgb != lastrgb) {
            lastrgb = rgb;
            lastpixel = nearest(rgb);
        }
        return lastpixel;
    }

private:
    unsigned long nearest(std::uint32_t rgb) const;

    unsigned long red[256] = {}, green[256] = {}, blue[256] = {};
    mappedcolour colours[16];
    int count = 0;
    std::uint32_t lastrgb = 0xFFFFFFFF;  // no 0xRRGGBB pixel: the memo starts empty
    unsigned long lastpixel = 0;
};

// The frame's pixels (0x00RRGGBB, pitch a row) of area a written as the window's pixels into
// an image of bitsperpixel 8, 16 or 32 in this machine's byte order, bytesperline a row, at the
// same places. False, with nothing written, for any other size of pixel.
bool topixels(pixelmap& map, const std::uint32_t* frame, int pitch, area a, std::uint8_t* image,
              int bytesperline, int bitsperpixel);

}  // namespace pc
