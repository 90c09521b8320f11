// The 80x25 text screen drawn as the PC's 640x400 picture: 8x16 cells in the built-in code page
// 437 font, attributes in the PC's colours, blinking text and the blinking cursor.
#pragma once
#include <array>
#include <cstdint>

#include "platform/display/window/place.h"
#include "platform/machine/machine.h"

namespace pc {

constexpr int cellwidth = 8;
constexpr int cellheight = 16;
constexpr int textwidth = textcols * cellwidth;    // 640
constexpr int textheight = textrows * cellheight;  // 400

// Blinking at the PC's rates, counted in frames of 60 Hz: the cursor changes every 8 frames
// (3.75 Hz), text with the blink bit every 16 (1.87 Hz). ms: time since the display started.
struct blinkphase {
    bool cursoron = true;
    bool texton = true;
    bool operator==(const blinkphase&) const = default;
};
blinkphase blinkat(std::uint64_t ms);
// The first moment after ms at which either phase changes.
std::uint64_t nextblinkchange(std::uint64_t ms);

// The cursor's scan lines in a 16-line cell, from the shape set with video BIOS 01h. A shape
// that ends by line 7 follows the CGA's 8-line cell and is scaled. Hidden when bit 5 of the start
// line is set or the start lies below the end.
struct cursorlines {
    bool shown = false;
    int first = 0, last = 0;
    bool operator==(const cursorlines&) const = default;
};
cursorlines cursorshape(std::uint8_t start, std::uint8_t end);

struct textview {
    const std::uint8_t* cells = nullptr;  // 80x25 character/attribute pairs
    bool monochrome = false;              // mode 7: the monochrome display's attributes
    int cursorcol = 0, cursorrow = 0;
    cursorlines cursor;
    blinkphase phase;
};

// The machine's text screen as it is now: its cells, its cursor, and the blink phase at ms
// since the display started.
textview machinetextview(std::uint64_t ms);
// When the machine's screen next looks different by blinking alone, after ms since the display
// started; 0 when it shows graphics, or when neither its cursor nor any of its cells blinks.
std::uint64_t machinetextblink(std::uint64_t ms);

// What each cell showed when last drawn, so that only cells that look different are drawn.
struct textmemo {
    std::array<std::uint32_t, textcols * textrows> shown;
    textmemo() { forget(); }
    void forget() { shown.fill(0xFFFFFFFF); }
};

// Draws into pixels (640x400, 0xAARRGGBB) every cell whose look changed; returns the pixels
// of those cells (empty when none changed).
area drawtext(const textview& view, textmemo& memo, std::uint32_t* pixels);

// True when some cell has the blink bit, so the picture changes with the text phase.
bool anyblinking(const std::uint8_t* cells);

}  // namespace pc
