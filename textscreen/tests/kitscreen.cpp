/*
 * Prepares a machine for the kit's tests, fills its screen with predictable marks, queues keys and
 * turns screen memory into strings. The readers and markscreen address cells through the current
 * text segment, so they work in colour and monochrome modes alike.
 */
#include "textscreen/tests/kitscreen.h"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "platform/machine/keyboard.h"
#include "platform/machine/keytable.h"
#include "platform/machine/videobios.h"
#include "textscreen/videosetup.h"

void startkit(pc::adapter fitted, std::uint8_t mode) {
    pc::resetmachine(fitted);
    // The mode has to be in place before videosetup, which derives the kit's state from it.
    if (mode != pc::machine().startmode) pc::bios_setvideomode(mode);
    videosetup();
}

// A cell is two bytes, character then attribute, and a row is 160: row 2, column 3 is at offset
// 326.
static const std::uint8_t* cellat(int row, int col) {
    return pc::videoaddress(pc::mkfp(pc::textsegment(), std::uint16_t(row * 160 + col * 2)));
}

std::string celltext(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t c = cellat(row, col + i)[0];
        s += c >= 32 && c < 127 ? char(c) : '.';
    }
    return s;
}

std::string cellattrs(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", cellat(row, col + i)[1]);
        if (i > 0) s += ' ';
        s += hex;
    }
    return s;
}

// Row 2, column 3 gives 'F'. Neighbouring cells differ, so a shift by one cell shows.
std::uint8_t markchar(int row, int col) { return std::uint8_t('A' + (row + col) % 26); }

void markscreen() {
    for (int row = 0; row < pc::textrows; ++row) {
        for (int col = 0; col < pc::textcols; ++col) {
            std::uint8_t* cell =
                pc::videoaddress(pc::mkfp(pc::textsegment(), std::uint16_t(row * 160 + col * 2)));
            cell[0] = markchar(row, col);
            cell[1] = std::uint8_t(row + 1);
        }
    }
}

std::string screenrows(int first, int last) {
    std::ostringstream out;
    for (int row = first; row <= last; ++row)
        out << celltext(row, 0, 80) << '|' << cellattrs(row, 0, 80) << '\n';
    return out.str();
}

void typekeys(const char* names) {
    std::istringstream in(names);
    std::string name;
    while (in >> name) {
        const auto k = pc::keybyname(name);
        // A failed ASSERT_TRUE leaves only this function: earlier keys stay queued and the calling
        // test goes on.
        ASSERT_TRUE(k.has_value()) << name;
        pc::pushkey(*k);
    }
}
