/*
 * Turns the machine's character and attribute cells into pixels, redrawing a cell only when
 * something that affects its look has changed. machinetextview gathers the cells, cursor and blink
 * phase into a view, and drawtext packs each cell's look into one number and compares it with the
 * memo before painting. The memo describes what the pixel buffer already holds, so the two must
 * stay paired: if the buffer is replaced or overwritten, the memo has to be forgotten first.
 * machinetextblink uses the same clock to tell a waiting caller when blinking next needs a redraw.
 */
#include "platform/display/window/text.h"

#include "platform/charset/pcfont.h"
#include "platform/display/window/palette.h"

namespace pc {

namespace {

constexpr std::uint64_t framerate = 60;
constexpr std::uint64_t cursorframes = 8;
// Must stay a multiple of cursorframes, because nextblinkchange steps by cursorframes alone.
constexpr std::uint64_t textframes = 16;

// The monochrome screen's three shades are the PC's light grey, white and black.
constexpr std::uint32_t monogrey = pcpalette[7];
constexpr std::uint32_t monobright = pcpalette[15];
constexpr std::uint32_t black = pcpalette[0];

struct cellcolors {
    std::uint32_t fg, bg;
    std::uint32_t cursor;  // the foreground colour, blinking or not
    bool underline;
};

cellcolors colorsof(std::uint8_t attr, bool monochrome, bool texton) {
    cellcolors c{};
    if (monochrome) {
        // The monochrome display: 70h is reverse video, foreground 0 shows nothing, 1 is
        // underlined, bit 3 is the bright intensity.
        bool reverse = (attr & 0x70) == 0x70;
        bool visible = (attr & 0x07) != 0;
        c.bg = reverse ? monogrey : black;
        c.fg = reverse || !visible ? black : attr & 0x08 ? monobright : monogrey;
        c.underline = !reverse && (attr & 0x07) == 1;
    } else {
        c.fg = pcpalette[attr & 0x0F];
        // Three bits only, since bit 7 is the blink bit: 9Eh gives colour 14 on 1, blinking.
        c.bg = pcpalette[(attr >> 4) & 0x07];
    }
    // Taken before the blink below hides the text, so the cursor stays visible over a blinked-out
    // character.
    c.cursor = c.fg;
    if ((attr & 0x80) && !texton) {
        c.fg = c.bg;
        c.underline = false;
    }
    return c;
}

}  // namespace

blinkphase blinkat(std::uint64_t ms) {
    std::uint64_t frame = ms * framerate / 1000;
    return {(frame / cursorframes) % 2 == 0, (frame / textframes) % 2 == 0};
}

std::uint64_t nextblinkchange(std::uint64_t ms) {
    std::uint64_t frame = ms * framerate / 1000;
    std::uint64_t next = (frame / cursorframes + 1) * cursorframes;  // text changes on these too
    // Rounded up, so that blinkat at this moment already sees the new frame: from 0 the next frame
    // is 8, giving 134 ms, while 133 ms still counts as frame 7.
    return (next * 1000 + framerate - 1) / framerate;
}

cursorlines cursorshape(std::uint8_t start, std::uint8_t end) {
    if (start & 0x20) return {};
    int first = start & 0x1F, last = end & 0x1F;
    if (first > last) return {};
    if (last <= 7) {
        // Each CGA line becomes two: 6 to 7 turns into 12 to 15.
        first *= 2;
        last = last * 2 + 1;
    }
    if (first >= cellheight) return {};
    return {true, first, last < cellheight ? last : cellheight - 1};
}

bool anyblinking(const std::uint8_t* cells) {
    for (int i = 0; i < textcols * textrows; ++i)
        if (cells[i * 2 + 1] & 0x80) return true;
    return false;
}

area drawtext(const textview& view, textmemo& memo, std::uint32_t* pixels) {
    area changed;
    for (int row = 0; row < textrows; ++row) {
        for (int col = 0; col < textcols; ++col) {
            int cell = row * textcols + col;
            std::uint8_t ch = view.cells[cell * 2];
            std::uint8_t attr = view.cells[cell * 2 + 1];
            bool blinkoff = (attr & 0x80) && !view.phase.texton;
            bool cursorhere = view.cursor.shown && view.phase.cursoron && col == view.cursorcol &&
                              row == view.cursorrow;
            // Character in bits 0-7, attribute in 8-15, flags in 16-18, cursor lines from 20 and
            // 24. Cursor lines of at most 15 leave the top four bits clear, so no look equals the
            // memo's forgotten value.
            std::uint32_t look = ch | attr << 8 | std::uint32_t(blinkoff) << 16 |
                                 std::uint32_t(cursorhere) << 17 |
                                 std::uint32_t(view.monochrome) << 18;
            // Only the cursor's own cell carries the shape, so a new shape redraws no other.
            if (cursorhere)
                look |= std::uint32_t(view.cursor.first) << 20 | std::uint32_t(view.cursor.last)
                                                                     << 24;
            if (memo.shown[cell] == look) continue;
            memo.shown[cell] = look;
            changed = join(changed, {col * cellwidth, row * cellheight, (col + 1) * cellwidth,
                                     (row + 1) * cellheight});

            cellcolors c = colorsof(attr, view.monochrome, view.phase.texton);
            const auto& glyph = windowfont[ch];
            std::uint32_t* out = pixels + row * cellheight * textwidth + col * cellwidth;
            for (int line = 0; line < cellheight; ++line, out += textwidth) {
                std::uint8_t bits = glyph[line];
                std::uint32_t fg = c.fg;
                if (c.underline && line == cellheight - 2) bits = 0xFF;
                // Tested after the underline, so the cursor's colour wins where both fall on a
                // line.
                if (cursorhere && line >= view.cursor.first && line <= view.cursor.last) {
                    bits = 0xFF;
                    fg = c.cursor;
                }
                // The highest bit is the leftmost pixel.
                for (int x = 0; x < cellwidth; ++x) out[x] = bits & (0x80 >> x) ? fg : c.bg;
            }
        }
    }
    return changed;
}

textview machinetextview(std::uint64_t ms) {
    const machinestate& m = machine();
    textview view;
    view.cells = videoaddress(mkfp(textsegment(), 0));
    view.monochrome = m.videomode == 7;
    view.cursorcol = m.cursorcol;
    view.cursorrow = m.cursorrow;
    view.cursor = cursorshape(m.cursorstart, m.cursorend);
    view.phase = blinkat(ms);
    return view;
}

std::uint64_t machinetextblink(std::uint64_t ms) {
    const machinestate& m = machine();
    if (m.graphics) return 0;
    if (!cursorshape(m.cursorstart, m.cursorend).shown &&
        !anyblinking(videoaddress(mkfp(textsegment(), 0))))
        return 0;
    // Never 0, as it lies at least one frame boundary ahead, so 0 stays free to mean no blinking.
    return nextblinkchange(ms);
}

}  // namespace pc
