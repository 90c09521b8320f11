// Video BIOS, interrupt 10h, over the machine's state.
#include "platform/machine/videobios.h"

#include <algorithm>

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/machine/pagebox.h"

namespace pc {

std::uint8_t bios_getvideomode() { return machine().videomode; }

// An EGA-class BIOS answers with its feature bits (CH) and switch settings (CL): here no
// feature connector bits and switches 9, an enhanced colour display.
std::uint16_t bios_egainfo(std::uint16_t cx) {
    return info(machine().fitted).egaclass ? std::uint16_t(0x0009) : cx;
}

void bios_setvideomode(std::uint8_t mode) {
    const videomodeinfo* m = findmode(mode);
    if (m == nullptr) return;  // the BIOS ignores a mode it does not know
    machinestate& s = machine();
    s.videomode = mode;
    s.graphics = m->graphics;
    for (auto& page : s.pages) page.clear();
    if (m->graphics) {
        s.geometry = {m->width, m->height, m->colors, std::min(m->pages, 2)};
        for (int p = 0; p < s.geometry.pages; ++p) {
            s.pages[p].assign(std::size_t(m->width) * std::size_t(m->height), 0);
        }
    } else {
        s.geometry = {};
        std::uint8_t* cell = videoaddress(mkfp(textsegment(), 0));
        for (int i = 0; i < textcols * textrows; ++i) {
            cell[2 * i] = ' ';
            cell[2 * i + 1] = 0x07;
        }
        s.cursorcol = 0;
        s.cursorrow = 0;
    }
    s.visualpage = 0;
    s.activepage = 0;
    s.textrowdirty.fill(true);
    s.pagedirty = true;
    markeverything();
    refreshfrontend();
}

void bios_setcursortype(std::uint8_t start, std::uint8_t end) {
    machine().cursorstart = start;
    machine().cursorend = end;
}

void bios_setcursorpos(std::uint8_t page, std::uint8_t row, std::uint8_t col) {
    if (page != 0) return;  // only the first text page is shown
    machine().cursorrow = row;
    machine().cursorcol = col;
}

namespace {

// Pre: the window lies within the screen; lines >= 1.
void scroll(bool up, int lines, std::uint8_t attr, int top, int left, int bottom, int right) {
    std::uint8_t* screen = videoaddress(mkfp(textsegment(), 0));
    const int height = bottom - top + 1;
    const int bytes = (right - left + 1) * 2;
    if (lines == 0 || lines >= height) lines = height;
    for (int i = 0; i < height; ++i) {
        // Up: fill rows top first from below; down: fill rows bottom first from above.
        const int row = up ? top + i : bottom - i;
        const int from = up ? row + lines : row - lines;
        std::uint8_t* to = screen + row * 160 + left * 2;
        if (i < height - lines) {
            std::copy_n(screen + from * 160 + left * 2, bytes, to);
        } else {
            for (int b = 0; b < bytes; b += 2) {
                to[b] = ' ';
                to[b + 1] = attr;
            }
        }
        machine().textrowdirty[row] = true;
    }
}

void scrollwindow(bool up, std::uint8_t lines, std::uint8_t attr, std::uint8_t top,
                  std::uint8_t left, std::uint8_t bottom, std::uint8_t right) {
    // The BIOS keeps the window on the screen.
    const int b = std::min<int>(bottom, textrows - 1);
    const int r = std::min<int>(right, textcols - 1);
    if (top > b || left > r) return;
    scroll(up, lines, attr, top, left, b, r);
}

}  // namespace

void bios_scrollup(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
                   std::uint8_t bottom, std::uint8_t right) {
    scrollwindow(true, lines, attr, top, left, bottom, right);
}

void bios_scrolldown(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
                     std::uint8_t bottom, std::uint8_t right) {
    scrollwindow(false, lines, attr, top, left, bottom, right);
}

}  // namespace pc
