/*
 * Measures the rate over spans of at least a second and paints the last result into a picture.
 * count runs once for each picture shown and leaves its result in tenths, which drawframerate only
 * reads, so the number holds still between measurements.
 */
#include "platform/display/foreign/framerate.h"

#include <cstdio>

#include "platform/charset/pcfont.h"

namespace pc {

namespace {

constexpr int readoutchars = 11;  // "FPS: 999.9" and a blank of margin
constexpr std::uint32_t ink = 0x00FFFFFF, paper = 0x00000000;

}  // namespace

void framerate::count(std::uint64_t ms) {
    if (since == 0) {
        since = ms;  // the first picture starts the first second
        return;
    }
    // The first picture returned above, so this counts intervals: pictures 25 ms apart make 40 of
    // them in 1000 ms.
    ++frames;
    const std::uint64_t spent = ms - since;
    if (spent < 1000) return;
    // Adding half the divisor rounds to the nearest tenth: 4 pictures in 1200 ms give (40000 +
    // 600) / 1200 = 33, shown as 3.3.
    tenths = int((std::uint64_t(frames) * 10000 + spent / 2) / spent);
    frames = 0;
    since = ms;
}

area drawframerate(const framerate& rate, std::uint32_t* pixels, int w, int h, int stride) {
    const int scale = h >= 960 ? 2 : 1;
    const int boxw = readoutchars * 8 * scale, boxh = 16 * scale + 2 * scale;
    if (boxw > w || boxh > h) return {};
    char text[32];  // at most "FPS: 999.9", the readout's width
    if (rate.tenths < 0) {
        std::snprintf(text, sizeof text, "FPS: -");
    } else {
        // The remainder keeps the whole part to three digits, so the text never outgrows the fixed
        // box.
        std::snprintf(text, sizeof text, "FPS: %d.%d", rate.tenths / 10 % 1000, rate.tenths % 10);
    }
    const area box{0, h - boxh, boxw, h};
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) pixels[std::size_t(y) * stride + x] = paper;
    }
    const int top = box.y0 + scale;
    for (int i = 0; text[i] != 0; ++i) {
        const auto& glyph = windowfont[static_cast<unsigned char>(text[i])];
        const int left = (i * 8 + 4) * scale;
        for (int line = 0; line < 16 * scale; ++line) {
            const std::uint8_t bits = glyph[line / scale];
            std::uint32_t* row = pixels + std::size_t(top + line) * stride + left;
            for (int x = 0; x < 8 * scale; ++x) {
                if (bits & (0x80 >> (x / scale))) row[x] = ink;
            }
        }
    }
    return box;
}

}  // namespace pc
