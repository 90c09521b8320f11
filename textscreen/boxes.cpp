/*
 * Draws frames and separators into text screen memory, one row at a time. The drawing functions
 * pick the line pieces for the style and map the colour code, then framerow builds character and
 * attribute pairs in a local buffer and hands them to screencopy. Clipping happens only in
 * framerow, so callers may pass rows beyond the screen. The colour map is read at each draw, so
 * setattrmap has to come first.
 */
#include "textscreen/boxes.h"

#include "platform/machine/machine.h"
#include "textscreen/attrmap.h"
#include "textscreen/screencopy.h"
#include "textscreen/videosetup.h"

namespace {

struct framepieces {
    std::uint8_t topleft, topright, bottomleft, bottomright, horizontal, vertical, teeleft,
        teeright, teeline;
};
// Code page 437 line drawing characters.
constexpr framepieces single{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4, 0xC4};
// The tees join double sides to a single separator line, so teeline differs from horizontal here.
constexpr framepieces twin{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xC7, 0xB6, 0xC4};

const framepieces& piecesfor(std::int16_t style) { return style == 2 ? twin : single; }

// One row of a frame: first cell, middle cells, last cell (the last wins on a one-cell row).
// Rows off the screen are left out and the row is cut at the right edge.
void framerow(std::int16_t left, std::int16_t row, std::int16_t right, std::uint8_t attr,
              std::uint8_t first, std::uint8_t middle, std::uint8_t last) {
    if (row < 0 || row >= pc::textrows || left < 0 || left >= pc::textcols || right < left) return;
    const int width = right - left + 1;
    // On 80 columns, left 70 and right 85 give a width of 16 but only 10 cells.
    const int cells = width < pc::textcols - left ? width : pc::textcols - left;
    std::uint8_t rowcells[pc::textcols * 2];
    for (int i = 0; i < cells; ++i) {
        rowcells[2 * i] = i == 0 ? first : middle;
        rowcells[2 * i + 1] = attr;
    }
    // A row cut at the edge gets no closing piece, so the frame looks as if it runs on.
    if (cells == width) rowcells[2 * (cells - 1)] = last;
    screencopy(pc::programaddress(rowcells), screenbase + std::uint16_t(row * 160 + left * 2),
               std::uint16_t(cells * 2), retracewait);
}

}  // namespace

void drawbox(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
             std::int16_t code, std::int16_t style) {
    const framepieces& p = piecesfor(style);
    const std::uint8_t attr = mapattr(std::uint8_t(code));
    framerow(left, top, right, attr, p.topleft, p.horizontal, p.topright);
    for (int row = top + 1; row < bottom; ++row)
        framerow(left, std::int16_t(row), right, attr, p.vertical, ' ', p.vertical);
    framerow(left, bottom, right, attr, p.bottomleft, p.horizontal, p.bottomright);
}

void drawtee(std::int16_t left, std::int16_t row, std::int16_t right, std::int16_t code,
             std::int16_t style) {
    const framepieces& p = piecesfor(style);
    framerow(left, row, right, mapattr(std::uint8_t(code)), p.teeleft, p.teeline, p.teeright);
}

void drawpanel(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::int16_t code, std::int16_t style) {
    drawbox(left, top, right, bottom, code, style);
    // The separators overwrite side pieces, so the box must be drawn first. With top 0 and bottom
    // 24 they land on rows 2 and 21.
    drawtee(left, std::int16_t(top + 2), right, code, style);
    drawtee(left, std::int16_t(bottom - 3), right, code, style);
}
