/*
 * Turns a PC colour number into the SGR parameters that select it at a given colour depth. The
 * depth comes from choosecolourdepth, and sgrcolour branches on it: exact RGB, a palette index
 * found by nearestpalette, an ANSI code reordered through ansiorder, or plain bold and reverse.
 * The result is bare parameters, without ESC [ or the final m, so that a caller can join several
 * in one sequence.
 */
#include "platform/display/terminal/colour.h"

#include <cstdio>
#include <cstring>

namespace pc {

namespace {

// ANSI colour numbers run black, red, green, yellow, blue, magenta, cyan, white; the PC's
// run black, blue, green, cyan, red, magenta, brown, grey.
constexpr int ansiorder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int cubelevel[6] = {0, 95, 135, 175, 215, 255};

// Computes the RGB of entry n, which must be 16..255: a lower n would index cubelevel with a
// negative number. Entry 124 gives i = 108, so the levels are 3, 0, 0 and the colour is 175, 0, 0.
// The grey ramp runs from 8 at 232 to 238 at 255.
std::uint32_t paletteentry(int n) {
    if (n < 232) {
        int i = n - 16;
        int r = cubelevel[i / 36], g = cubelevel[(i / 6) % 6], b = cubelevel[i % 6];
        return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
    }
    int v = 8 + (n - 232) * 10;
    return static_cast<std::uint32_t>(v << 16 | v << 8 | v);
}

// The square of the distance is enough, since results are only compared with each other; the
// largest, 3 * 255 * 255, fits a long.
long distance(std::uint32_t a, std::uint32_t b) {
    long dr = static_cast<long>(a >> 16 & 0xFF) - static_cast<long>(b >> 16 & 0xFF);
    long dg = static_cast<long>(a >> 8 & 0xFF) - static_cast<long>(b >> 8 & 0xFF);
    long db = static_cast<long>(a & 0xFF) - static_cast<long>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

bool contains(const char* text, const char* word) {
    return text != nullptr && std::strstr(text, word) != nullptr;
}

}  // namespace

colourdepth choosecolourdepth(const char* colorterm, bool terminfodirect, int terminfocolours) {
    if (contains(colorterm, "truecolor") || contains(colorterm, "24bit") || terminfodirect)
        return colourdepth::direct;
    if (terminfocolours >= 256) return colourdepth::palette256;
    if (terminfocolours >= 16) return colourdepth::ansi16;
    if (terminfocolours >= 8) return colourdepth::ansi8;
    return colourdepth::monochrome;
}

// The strict comparison keeps the lowest index on a tie, so a cube entry wins over an equally near
// grey.
int nearestpalette(std::uint32_t rgb) {
    int best = 16;
    for (int n = 17; n < 256; ++n)
        if (distance(paletteentry(n), rgb) < distance(paletteentry(best), rgb)) best = n;
    return best;
}

std::size_t sgrcolour(colourdepth depth, int pccolour, bool background, char* out) {
    // The mask keeps the table lookups below in range; 16 wraps to 0.
    pccolour &= 15;
    int n = 0;
    switch (depth) {
    case colourdepth::direct: {
        std::uint32_t rgb = pccolours[pccolour];
        // The longest result, "48;2;255;255;255", has 16 characters, and snprintf adds a NUL, so
        // out needs room for 17 bytes.
        n = std::snprintf(out, 17, "%d;2;%u;%u;%u", background ? 48 : 38, rgb >> 16 & 0xFF,
                          rgb >> 8 & 0xFF, rgb & 0xFF);
        break;
    }
    case colourdepth::palette256: {
        // Worked out once: the sixteen answers never change.
        static const std::array<int, 16> nearest = [] {
            std::array<int, 16> t{};
            for (int i = 0; i < 16; ++i) t[i] = nearestpalette(pccolours[i]);
            return t;
        }();
        n = std::snprintf(out, 17, "%d;5;%d", background ? 48 : 38, nearest[pccolour]);
        break;
    }
    case colourdepth::ansi16: {
        // Bright colours sit 60 above the dark ones: foreground 12 gives 30 + 60 + ansiorder[4] =
        // 91.
        int base = (background ? 40 : 30) + (pccolour >= 8 ? 60 : 0);
        n = std::snprintf(out, 17, "%d", base + ansiorder[pccolour & 7]);
        break;
    }
    case colourdepth::ansi8:
        // Bold is always named, on or off, so that the writer's pen can follow colours alone.
        if (background)
            n = std::snprintf(out, 17, "%d", 40 + ansiorder[pccolour & 7]);
        else
            n = std::snprintf(out, 17, "%s;%d", pccolour >= 8 ? "1" : "22",
                              30 + ansiorder[pccolour & 7]);
        break;
    case colourdepth::monochrome:
        if (background)
            n = std::snprintf(out, 17, "%s", pccolour != 0 ? "7" : "27");
        else
            n = std::snprintf(out, 17, "%s", pccolour >= 8 ? "1" : "22");
        break;
    }
    return static_cast<std::size_t>(n);
}

}  // namespace pc
