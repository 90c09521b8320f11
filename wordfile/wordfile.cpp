#include "wordfile/wordfile.h"

#include <algorithm>

#include "platform/dos/dosfile.h"

std::int16_t wordhandle = -1;

// The handle openwordfile last gave, until closewordfile: wordhandle is the list itself only
// while it is this one.
static std::int16_t listhandle = -1;

bool wordfileexists() { return pc::dos_getattributes(wordfilename) >= 0; }

std::int16_t openwordfile() {
    int handle = pc::dos_open(wordfilename, pc::access_read);
    listhandle = handle < 0 ? std::int16_t(-1) : std::int16_t(handle);
    return listhandle;
}

void closewordfile() {
    if (wordhandle >= 0) pc::dos_close(wordhandle);
    wordhandle = -1;
    listhandle = -1;
}

void rewindwordfile() {
    if (wordhandle >= 0 && wordhandle == listhandle) pc::dos_seek(wordhandle, 0, pc::seek_set);
}

// The end test reads the position, finds the size by moving to the end and moves back, so the
// file pointer is where it was unless the end was reached.
static bool atendofwordfile() {
    long position = pc::dos_seek(wordhandle, 0, pc::seek_cur);
    long size = pc::dos_seek(wordhandle, 0, pc::seek_end);
    pc::dos_seek(wordhandle, position, pc::seek_set);
    return position >= size;
}

void readwordrecord(char word[wordfieldsize], char shadow[colorfieldsize],
                    char foreground[colorfieldsize]) {
    // A record is read from offset 0 only when the list was just opened (the return to the
    // first record comes after a word read): it starts from empty buffers, as at the start of
    // the show, so a list with no whole record never shows a word of the list it replaced.
    if (pc::dos_seek(wordhandle, 0, pc::seek_cur) == 0) {
        std::fill_n(word, wordfieldsize, '\0');
        std::fill_n(shadow, colorfieldsize, '\0');
        std::fill_n(foreground, colorfieldsize, '\0');
    }
    pc::dos_read(wordhandle, word, wordfieldsize);
    if (atendofwordfile()) {
        // The end-of-file byte, a short tail or nothing at all was read: the list starts again.
        pc::dos_seek(wordhandle, 0, pc::seek_set);
        pc::dos_read(wordhandle, word, wordfieldsize);
    }
    pc::dos_read(wordhandle, shadow, colorfieldsize);
    pc::dos_read(wordhandle, foreground, colorfieldsize);
}

static bool iswhitespace(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

static bool isdigit(char c) { return c >= '0' && c <= '9'; }

std::int16_t colorfromtext(const char field[colorfieldsize]) {
    int i = 0;
    while (i < colorfieldsize && iswhitespace(field[i])) ++i;
    bool negative = false;
    if (i < colorfieldsize && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    int value = 0;  // at most three digits: no overflow
    while (i < colorfieldsize && isdigit(field[i])) {
        value = value * 10 + (field[i] - '0');
        ++i;
    }
    return std::int16_t(negative ? -value : value);
}
