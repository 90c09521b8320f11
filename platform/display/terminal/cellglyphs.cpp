#include "platform/display/terminal/cellglyphs.h"

namespace pc {
namespace {

// Quadrant masks (1 upper left, 2 upper right, 4 lower left, 8 lower right) to block elements.
constexpr char32_t quadrant[16] = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U' ',
};

// Braille numbers its dots down the left column (1 2 3), down the right (4 5 6), then the
// bottom row (7 8); the code point is U+2800 plus bit (n - 1) for each raised dot n.
constexpr unsigned brailledot[8] = {0x01, 0x08, 0x02, 0x10, 0x04, 0x20, 0x40, 0x80};

}  // namespace

cellgrid gridof(cellshape shape) {
    switch (shape) {
    case cellshape::quadrants: return {2, 2};
    case cellshape::sextants: return {2, 3};
    case cellshape::braille: return {2, 4};
    case cellshape::whole: return {1, 1};
    case cellshape::ascii:
    case cellshape::half: break;
    }
    return {1, 2};
}

char32_t glyphfor(cellshape shape, unsigned mask) {
    switch (shape) {
    case cellshape::ascii: return (mask & 3) == 0 || (mask & 3) == 3 ? U' ' : U'#';
    case cellshape::whole: return U' ';
    case cellshape::half: return (mask & 3) == 1 ? U'\u2580' : (mask & 3) == 2 ? U'\u2584' : U' ';
    case cellshape::quadrants: return quadrant[mask & 15];
    case cellshape::sextants: {
        // The block runs through the 64 masks in order, leaving out the four that older
        // blocks already have: blank, the left half, the right half and the full block.
        mask &= 63;
        if (mask == 0 || mask == 63) return U' ';
        if (mask == 21) return U'\u258C';
        if (mask == 42) return U'\u2590';
        unsigned index = mask - 1 - (mask > 21 ? 1 : 0) - (mask > 42 ? 1 : 0);
        return static_cast<char32_t>(0x1FB00 + index);
    }
    case cellshape::braille: {
        mask &= 255;
        if (mask == 0 || mask == 255) return U' ';
        unsigned code = 0;
        for (int i = 0; i < 8; ++i)
            if (mask >> i & 1) code |= brailledot[i];
        return static_cast<char32_t>(0x2800 + code);
    }
    }
    return U' ';
}

}  // namespace pc
