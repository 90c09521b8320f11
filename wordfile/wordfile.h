// "WORD.DAT": word records of 23 bytes, read by counting, then the end-of-file byte 1Ah.
//
// Worked example: the word Hi, shadow 8, foreground 14 is
//   48 69 00 20 20 20 20 20 20 20 20 20 20 20 20 20 00 | 38 00 00 | 31 34 00
// and a file of only this word is those 23 bytes and 1A.
#pragma once
#include <cstdint>

constexpr const char* wordfilename = "WORD.DAT";
constexpr int wordfieldsize = 17;
constexpr int colorfieldsize = 3;
constexpr int wordrecordsize = wordfieldsize + 2 * colorfieldsize;
constexpr std::uint8_t endoffilebyte = 0x1A;

// The field entry modes the editor types the word and the colour numbers in
// (textscreen/fieldkeys.h): a field of a list holds only what its mode takes.
constexpr std::int16_t wordfieldmode = 1;
constexpr std::int16_t colorfieldmode = 2;

// The open word file, -1 when none is open.
extern std::int16_t wordhandle;

bool wordfileexists();        // DOS 43h on the bare name
std::int16_t openwordfile();  // DOS 3Dh read-only; the handle or -1
void closewordfile();         // DOS 3Eh when a file is open; wordhandle is -1 afterwards

// The list was replaced in place under the show (the web page's load of a list): when
// wordhandle is the list openwordfile opened, it goes back to the first record, so the next
// readwordrecord reads the new list's first word. Nothing otherwise: no list open, or a new list
// being written in wordhandle (the editor's), which keeps its place.
void rewindwordfile();

// One record from wordhandle: the word field, then the end test (at or beyond the end: back to
// offset 0 and the word field again), then the two colour fields. Short reads leave the
// buffers' earlier bytes, except that a read from offset 0 (a list just opened) first clears
// all three buffers.
void readwordrecord(char word[wordfieldsize], char shadow[colorfieldsize],
                    char foreground[colorfieldsize]);

// Decimal conversion of a colour field: white space, one sign, digits; never past the field.
std::int16_t colorfromtext(const char field[colorfieldsize]);
