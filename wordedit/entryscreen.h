// The texts of the word list editor's screen, each at its place: column and row as textat
// counts them, text colour code, width.
#pragma once
#include <cstdint>

struct entryline {
    std::int16_t column, row, code, width;
    const char* text;
};

extern const entryline entrynotice;
extern const entryline wordprompt;
extern const entryline shadowprompt;
extern const entryline colorlegend[3];
extern const entryline foregroundprompt;

// Where the fields are typed, as console positions (counted from 1).
constexpr std::int16_t fieldcolumn = 45;
constexpr std::int16_t wordfieldrow = 14;
constexpr std::int16_t shadowfieldrow = 15;
constexpr std::int16_t foregroundfieldrow = 16;

void showline(const entryline& line);
