// Video BIOS, interrupt 10h: the functions the system calls, as typed routines.
#pragma once
#include <cstdint>

namespace pc {

std::uint8_t bios_getvideomode();  // 0Fh: AL, the current mode
std::uint16_t bios_egainfo(
    std::uint16_t cx);  // 12h BL=10h: CX back, changed only by an EGA-class BIOS
void bios_setvideomode(std::uint8_t mode);  // 00h: clears the screen of the new mode
void bios_setcursortype(std::uint8_t start, std::uint8_t end);                  // 01h
void bios_setcursorpos(std::uint8_t page, std::uint8_t row, std::uint8_t col);  // 02h
// 06h / 07h: scroll the window (top,left)-(bottom,right) up or down by lines, filling the
// uncovered lines with blanks in attr. lines 0 (or more than the window holds) blanks it.
void bios_scrollup(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
                   std::uint8_t bottom, std::uint8_t right);
void bios_scrolldown(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
                     std::uint8_t bottom, std::uint8_t right);

}  // namespace pc
