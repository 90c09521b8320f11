// The code page 437 table: every code has a printable glyph, the glyphs lead back to their
// codes, and the ASCII stand-ins keep the shapes readable.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/charset/cp437.h"

namespace {

TEST(terminalcp437, everycodeleadsbacktoitself) {
    // Code 0 is left out because it shows as a plain blank, which leads back to 32. Code 255 can
    // stay in: its glyph is U+00A0, a different character from the blank of 32.
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(pc::unicodetocp437(pc::cp437tounicode(static_cast<std::uint8_t>(code))), code)
            << "code " << code;
    EXPECT_EQ(pc::cp437tounicode(0), U' ') << "the null character shows as a blank";
    EXPECT_EQ(pc::unicodetocp437(U' '), 32);
    EXPECT_EQ(pc::unicodetocp437(U'\u20AC'), -1) << "the euro sign is not in the code page";
}

TEST(terminalcp437, nocodereachestheterminalasacontrolcharacter) {
    for (int code = 0; code < 256; ++code) {
        char32_t g = pc::cp437tounicode(static_cast<std::uint8_t>(code));
        // The second range shuts out DEL (0x7F) and the control characters 0x80 to 0x9F; 0xA0 must
        // pass, as code 255 gives it.
        EXPECT_TRUE(g >= 0x20 && !(g >= 0x7F && g < 0xA0))
            << "code " << code << " gives U+" << std::hex << +g;
        char a = pc::cp437toascii(static_cast<std::uint8_t>(code));
        // Where char is signed, a byte above 127 is negative and fails the first bound; where it
        // is unsigned, it fails the second.
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "code " << code << " gives ASCII " << +a;
    }
}

TEST(terminalcp437, knownglyphs) {
    struct {
        std::uint8_t code;
        char32_t glyph;
        char ascii;
    } table[] = {
        {0x01, U'\u263A', 'o'}, {0x03, U'\u2665', '*'}, {0x1A, U'\u2192', '>'},
        {0x41, U'A', 'A'},      {0x7F, U'\u2302', '^'}, {0x82, U'\u00E9', 'e'},
        {0xB0, U'\u2591', '#'}, {0xB3, U'\u2502', '|'}, {0xBA, U'\u2551', '|'},
        {0xC4, U'\u2500', '-'}, {0xC9, U'\u2554', '+'}, {0xC5, U'\u253C', '+'},
        {0xCD, U'\u2550', '='}, {0xDA, U'\u250C', '+'}, {0xDB, U'\u2588', '#'},
        {0xE1, U'\u00DF', 'B'}, {0xFE, U'\u25A0', '#'}, {0xFF, U'\u00A0', ' '},
    };
    for (const auto& t : table) {
        EXPECT_EQ(pc::cp437tounicode(t.code), t.glyph) << "code " << +t.code;
        EXPECT_EQ(pc::cp437toascii(t.code), t.ascii) << "code " << +t.code;
    }
}

TEST(terminalcp437, utf8encoding) {
    // One character for each encoded length, 1 to 4 bytes. U+00E9 is 11 101001 in binary, so it
    // splits into 110 00011 and 10 101001, the bytes C3 A9.
    struct {
        char32_t ch;
        const char* bytes;
    } table[] = {
        {U'A', "A"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u2554', "\xE2\x95\x94"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
    };
    for (const auto& t : table) {
        char out[4];
        // The longest encoding fills out completely, leaving no room for a terminator, so the
        // string is built from the returned count.
        std::size_t n = pc::utf8encode(t.ch, out);
        EXPECT_EQ(std::string(out, n), std::string(t.bytes)) << "U+" << std::hex << +t.ch;
    }
}

}  // namespace
