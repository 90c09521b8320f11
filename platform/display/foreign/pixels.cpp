/*
 * Turns the picture's colours into a window's pixel values. A pixelmap is first set up by
 * truecolour, which fills a table for each channel, or by mapped, which keeps a short list for
 * nearest to search; a count of zero selects the tables. topixels then sends each pixel of an area
 * through the map, which is not const because it remembers the last colour looked up.
 */
#include "platform/display/foreign/pixels.h"

#include <cstring>

namespace pc {

namespace {

// Each of the 256 levels of a channel at the mask's width and place, rounded.
void channel(unsigned long mask, unsigned long (&levels)[256]) {
    int shift = 0, bits = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    const unsigned long top = bits ? (1ul << bits) - 1 : 0;
    // With the 6-bit mask 0x07E0, level 85 gives (85 * 63 + 127) / 255 = 21, shifted by 5 to
    // 0x2A0.
    for (unsigned long v = 0; v < 256; ++v) levels[v] = ((v * top + 127) / 255) << shift;
}

int square(int x) { return x * x; }

}  // namespace

void pixelmap::truecolour(unsigned long redmask, unsigned long greenmask, unsigned long bluemask) {
    channel(redmask, red);
    channel(greenmask, green);
    channel(bluemask, blue);
    count = 0;
}

void pixelmap::mapped(const mappedcolour* given, int n) {
    // The array holds 16, and a count of 0 would send pixel() to the true colour tables.
    count = n < 1 ? 1 : n > 16 ? 16 : n;
    for (int i = 0; i < count; ++i) colours[i] = given[i];
    // The remembered pixel belongs to the former colours, so it must be forgotten.
    lastrgb = 0xFFFFFFFF;
}

unsigned long pixelmap::nearest(std::uint32_t rgb) const {
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    int best = 0, bestdistance = 1 << 30;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t c = colours[i].rgb;
        int d = square(r - int(c >> 16 & 0xFF)) + square(g - int(c >> 8 & 0xFF)) +
                square(b - int(c & 0xFF));
        // On a tie the earlier colour stays.
        if (d < bestdistance) {
            bestdistance = d;
            best = i;
        }
    }
    return colours[best].pixel;
}

bool topixels(pixelmap& map, const std::uint32_t* frame, int pitch, area a, std::uint8_t* image,
              int bytesperline, int bitsperpixel) {
    if (bitsperpixel != 8 && bitsperpixel != 16 && bitsperpixel != 32) return false;
    for (int y = a.y0; y < a.y1; ++y) {
        const std::uint32_t* from = frame + std::size_t(y) * pitch;
        std::uint8_t* row = image + std::size_t(y) * bytesperline;
        for (int x = a.x0; x < a.x1; ++x) {
            const unsigned long p = map.pixel(from[x]);
            if (bitsperpixel == 8) {
                row[x] = std::uint8_t(p);
            } else if (bitsperpixel == 16) {
                const std::uint16_t v = std::uint16_t(p);
                // Copied by bytes because bytesperline may be odd, which leaves rows unaligned for
                // a 16-bit store.
                std::memcpy(row + 2 * x, &v, 2);
            } else {
                const std::uint32_t v = std::uint32_t(p);
                std::memcpy(row + 4 * x, &v, 4);
            }
        }
    }
    return true;
}

}  // namespace pc
