// Code page 437, the PC's character set, as Unicode and as plain ASCII. Every one of the 256
// codes has a printable glyph: 0 to 31 and 127 are the PC's pictures (☺ ☻ ♥ … ⌂), never
// control characters, so a byte from a file or a key can never steer the terminal.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

// The Unicode character the PC shows for a code. Code 0 and 255 show as a blank, as on the PC.
char32_t cp437tounicode(std::uint8_t code);

// The code whose glyph is this character; -1 when the PC has none. Where two codes share a
// glyph (0, 32 and 255 are all blank) the printable one wins: a blank gives 32.
int unicodetocp437(char32_t ch);

// The nearest plain ASCII character (32..126) for a code, for terminals without UTF-8: box
// pieces as + - |, shades and blocks as #, accented letters as their base letter.
char cp437toascii(std::uint8_t code);

// UTF-8 bytes of a character into out (room for 4); returns how many.
std::size_t utf8encode(char32_t ch, char* out);

}  // namespace pc
