// Driver and font images known to the graphics layer: those registered from the program and
// a driver loaded from a file. Images are checked before they are used (graphicsformat.h).
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

// A checked driver image (header and payload) serves this driver number.
bool driverserves(const unsigned char* image, int driver);
// A driver image is whole and consistent. available: its size in bytes, 0 when only its
// header can say (an image linked into the program).
bool driverimageok(const unsigned char* image, std::size_t available);

// The registered driver image that serves this driver number, or null.
const unsigned char* registereddriver(int driver);

// A registered stroked font, as the graphics text draws it; null when the font number has
// no registered image.
struct strokefont {
    int first = 0;   // character code of the first glyph
    int count = 0;   // glyphs
    int captop = 0;  // font units, y grows downward
    int baseline = 0;
    const unsigned char* glyphs = nullptr;  // 6 bytes a glyph
    const signed char* vertices = nullptr;  // x, y pairs
};
const strokefont* registeredfont(int font);

}  // namespace pc

namespace pc {
// Forget every registration, as in a program that registered nothing (for tests).
void forgetregistrations();
}  // namespace pc
