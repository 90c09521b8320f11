// The run-time environment's console: text output at the hardware cursor in the console's
// attribute, straight into the first text page.
#include "platform/machine/console.h"

#include "platform/machine/machine.h"

namespace pc {

namespace {

farptr cell(int col, int row) { return mkfp(textsegment(), std::uint16_t(row * 160 + col * 2)); }

void putcell(int col, int row, std::uint8_t c, std::uint8_t attr) {
    memwrite(cell(col, row), c);
    memwrite(cell(col, row) + 1, attr);
}

// The cursor has run off the bottom: the screen moves up one line, as a console does.
void scrollconsole() {
    machinestate& m = machine();
    for (int row = 1; row < textrows; ++row) {
        for (int b = 0; b < 160; ++b) memwrite(cell(0, row - 1) + b, memread(cell(0, row) + b));
    }
    for (int col = 0; col < textcols; ++col) putcell(col, textrows - 1, ' ', m.consoleattr);
    m.cursorrow = textrows - 1;
}

}  // namespace

void console_start() {
    machinestate& m = machine();
    m.consoleattr = memread(cell(m.cursorcol, m.cursorrow) + 1) & 0x7F;
}

std::uint8_t console_attribute() { return machine().consoleattr; }

void console_clear() {
    machinestate& m = machine();
    for (int row = 0; row < textrows; ++row) {
        for (int col = 0; col < textcols; ++col) putcell(col, row, ' ', m.consoleattr);
    }
    m.cursorcol = 0;
    m.cursorrow = 0;
}

void console_gotoxy(int col, int row) {
    if (col < 1 || col > textcols || row < 1 || row > textrows) return;
    machine().cursorcol = col - 1;
    machine().cursorrow = row - 1;
}

void console_putch(char c) {
    machinestate& m = machine();
    switch (c) {
    case '\r': m.cursorcol = 0; return;
    case '\n': ++m.cursorrow; break;
    case '\b':
        if (m.cursorcol > 0) --m.cursorcol;
        return;
    case '\a': return;
    default:
        putcell(m.cursorcol, m.cursorrow, std::uint8_t(c), m.consoleattr);
        if (++m.cursorcol == textcols) {
            m.cursorcol = 0;
            ++m.cursorrow;
        }
    }
    if (m.cursorrow == textrows) scrollconsole();
}

}  // namespace pc
