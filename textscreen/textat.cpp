/*
 * Formats the text into a local buffer, lays out character and attribute pairs for the clipped
 * width, and hands them to screencopy in one call, so padding and text reach the screen together.
 */
#include "textscreen/textat.h"

#include <cstdarg>
#include <cstdio>

#include "platform/machine/machine.h"
#include "textscreen/attrmap.h"
#include "textscreen/screencopy.h"
#include "textscreen/videosetup.h"

// The stretch is clipped to its row, so no width or position can reach outside the screen.
void textat(std::int16_t column, std::int16_t row, std::int16_t code, std::int16_t width,
            const char* format, ...) {
    char text[82];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would need, so a result of 100 is capped at the
    // 81 characters stored; an error counts as empty text.
    const int length = formatted < 0                  ? 0
                       : formatted < int(sizeof text) ? formatted
                                                      : int(sizeof text) - 1;

    if (column < 0 || column >= pc::textcols || row < 0 || row >= pc::textrows || width <= 0)
        return;
    // At column 75 a width of 40 becomes 5 cells.
    const int cells = width < pc::textcols - column ? width : pc::textcols - column;
    const std::uint8_t attr = mapattr(std::uint8_t(code));
    std::uint8_t stretch[pc::textcols * 2];
    for (int i = 0; i < cells; ++i) {
        stretch[2 * i] = i < length ? std::uint8_t(text[i]) : std::uint8_t(' ');
        stretch[2 * i + 1] = attr;
    }
    screencopy(pc::programaddress(stretch), screenbase + std::uint16_t(row * 160 + column * 2),
               std::uint16_t(cells * 2), retracewait);
}
