#pragma once
#include <cstdint>

#include "wordfile/wordfile.h"

// The word show: every word of wordhandle growing out of its trail, page after page, until
// ESC or the command keys screen says stop. Returns at once without "WORD.DAT".
void showwords();

// The bytes of a word field before its first NUL, never more than the field.
std::int16_t wordlength(const char word[wordfieldsize]);
// The largest step of a word: 420 / (length + 1); its last sizes are this and one more, in
// twentieths.
std::int16_t steplimit(const char word[wordfieldsize]);
