/*
 * Turns the character and attribute bytes of text memory into a picture with one colour number per
 * pixel. Each cell's attribute is first resolved to a foreground, a background and an underline,
 * by rules that depend on whether the machine is in mode 7, and the font's bits then choose
 * between the two colours. The cursor comes last because it paints over the finished cell.
 */
#include "platform/record/textpicture.h"

#include "platform/charset/pcfont.h"
#include "platform/graphics/palette.h"

namespace pc {
namespace {

// These must agree with the 8 and 16 that size the picture in the header, or the offsets below
// leave the array.
constexpr int cellwide = 8;
constexpr int celltall = 16;
constexpr std::uint8_t black = 0, grey = 7, white = 15;

struct cellcolors {
    std::uint8_t fg, bg;
    bool underline;
};

// Colour numbers of the sixteen-colour palette. The monochrome display: 70h reverse video,
// foreground 0 invisible, 1 underlined, bit 3 bright.
cellcolors colorsof(std::uint8_t attr, bool monochrome) {
    // Bit 7, the blink, is masked off: 9Eh gives 14 on 1, just like 1Eh.
    if (!monochrome) return {std::uint8_t(attr & 0x0F), std::uint8_t((attr >> 4) & 0x07), false};
    const bool reverse = (attr & 0x70) == 0x70;
    const bool visible = (attr & 0x07) != 0;
    // Reverse is tested first, so 78h is black on grey despite its bright bit, and 08h stays
    // invisible.
    return {reverse || !visible ? black
            : (attr & 0x08)     ? white
                                : grey,
            reverse ? grey : black, !reverse && (attr & 0x07) == 1};
}

}  // namespace

screenimage drawtextscreen(textpicture& picture) {
    const machinestate& m = machine();
    const bool monochrome = m.videomode == 7;
    const std::uint8_t* cells = videoaddress(mkfp(textsegment(), 0));
    for (int row = 0; row < textrows; ++row) {
        for (int col = 0; col < textcols; ++col) {
            const std::uint8_t ch = cells[(row * textcols + col) * 2];
            const cellcolors c = colorsof(cells[(row * textcols + col) * 2 + 1], monochrome);
            for (int line = 0; line < celltall; ++line) {
                std::uint8_t bits = windowfont[ch][line];
                if (c.underline && line == celltall - 1) bits = 0xFF;
                std::uint8_t* out = picture.data() +
                                    std::size_t(row * celltall + line) * textpicturewidth +
                                    col * cellwide;
                // The font's highest bit is the leftmost pixel.
                for (int x = 0; x < cellwide; ++x) out[x] = (bits & (0x80 >> x)) ? c.fg : c.bg;
            }
        }
    }
    // The cursor, as video BIOS 01h shaped it: hidden by bit 5 of the start line or a start
    // below the end; a shape within lines 0 to 7 is the CGA's 8-line cell, doubled.
    const int start = m.cursorstart & 0x1F, end = m.cursorend & 0x1F;
    if (!(m.cursorstart & 0x20) && start <= end && m.cursorcol >= 0 && m.cursorcol < textcols &&
        m.cursorrow >= 0 && m.cursorrow < textrows) {
        const int scale = end <= 7 ? 2 : 1;
        const std::uint8_t attr = cells[(m.cursorrow * textcols + m.cursorcol) * 2 + 1];
        const std::uint8_t color = colorsof(attr, monochrome).fg;
        // The end may be as high as 31, so the cell's height cuts the shape off.
        for (int line = start * scale; line <= end * scale + scale - 1 && line < celltall; ++line) {
            std::uint8_t* out = picture.data() +
                                std::size_t(m.cursorrow * celltall + line) * textpicturewidth +
                                m.cursorcol * cellwide;
            for (int x = 0; x < cellwide; ++x) out[x] = color;
        }
    }
    // The image points into picture, which must outlive it.
    return {picture.data(), textpicturewidth, textpictureheight, graphicspalette(16), 16};
}

}  // namespace pc
