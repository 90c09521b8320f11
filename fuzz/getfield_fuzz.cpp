// Field entry over arbitrary key streams: the field's buffer stays terminated within the
// field, nothing is written past it, and the screen changes only in the field's cells.
//
// Input: byte 0 the field's length (0 to 40), byte 1 the column, byte 2 the row (1 to 24)
// and the mode; then keystrokes as pairs of character code and scan code. An ESC after them ends
// every entry that the stream itself does not end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/machine/console.h"
#include "platform/machine/machine.h"
#include "textscreen/getfield.h"

namespace {

constexpr std::size_t maxfield = 40;
constexpr std::size_t canary = 16;
constexpr char canarybyte = '\x5A';

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "getfield: %s\n", what);
        std::abort();
    }
}

bool allowed(char c, int mode) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (mode == 0) return u >= 32 && u <= 127;
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t n = data[0] % (maxfield + 1);
    // The caller keeps the field on its row: column + n - 1 <= 80.
    const int column = 1 + data[1] % int(pc::textcols - n + 1);
    // A character written into the screen's last cell scrolls the console up a line, as a DOS
    // console does, so the fields stand on rows 1 to 24 (the editor's are far above).
    const int row = 1 + (data[2] & 0x1F) % (pc::textrows - 1);
    const int mode = data[2] >> 7;

    pc::resetmachine(pc::adapter::vga);
    pc::console_start();
    // Every key of the input, more than the 15 a typist could get ahead: straight into the buffer.
    std::deque<pc::keystroke>& keys = pc::machine().keybuffer;
    for (std::size_t i = 3; i + 1 < size; i += 2) keys.push_back({data[i], data[i + 1]});
    keys.push_back({27, 0x01});

    std::array<char, maxfield + 1 + canary> buffer;
    buffer.fill(canarybyte);
    std::memset(buffer.data(), 'q', n);
    buffer[n] = 0;

    const std::uint8_t* screen = pc::videoaddress({0xB800, 0});
    std::array<std::uint8_t, pc::textcols * pc::textrows * 2> before;
    std::memcpy(before.data(), screen, before.size());

    const int result = getfield(buffer.data(), static_cast<std::int16_t>(column),
                                static_cast<std::int16_t>(row), static_cast<std::int16_t>(mode));

    require(result == 0 || result == -1, "a result other than 0 and -1");
    require(buffer[n] == 0, "the field's own terminator was overwritten");
    for (std::size_t i = n + 1; i < buffer.size(); ++i)
        require(buffer[i] == canarybyte, "a byte written past the field");
    const std::size_t length = std::strlen(buffer.data());
    if (result == -1) require(length == n, "after ESC the buffer is not the field's length");
    for (std::size_t i = 0; i < length; ++i)
        require(allowed(buffer[i], mode), "a character the mode refuses was stored");

    for (int cell = 0; cell < pc::textcols * pc::textrows; ++cell) {
        const int r = cell / pc::textcols + 1, c = cell % pc::textcols + 1;
        const bool infield = r == row && c >= column && c < column + int(n);
        if (!infield)
            require(std::memcmp(screen + 2 * cell, before.data() + 2 * cell, 2) == 0,
                    "a cell outside the field changed");
    }
    return 0;
}
