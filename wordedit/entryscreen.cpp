/*
 * Holds the fixed texts of the word entry screen as constant records and draws them one at a time,
 * with place, colour and width all taken from the record.
 */
#include "wordedit/entryscreen.h"

#include "textscreen/textat.h"

namespace {
constexpr std::int16_t yellow = 14;
constexpr std::int16_t lightgreen = 10;
}  // namespace

// The prompts are blank across the fields that follow them on their rows.
const entryline entrynotice = {10, 11, yellow, 27, "Hit ESC to quit word entry."};
// Columns 10 to 59 counted from 0: the 33 characters of text end at 42, and the 16-character
// field, at fieldcolumn 45 counted from 1, fills 44 to 59.
const entryline wordprompt = {10, 13, yellow, 50,
                              "Enter string up to 16 characters:                 "};
const entryline shadowprompt = {10, 14, yellow, 50,
                                "Enter number of shadow color:                     "};
const entryline colorlegend[3] = {
    {1, 20, lightgreen, 72,
     "0=BLACK, 1=BLUE, 2=GREEN, 3=CYAN, 4=RED, 5=MAGENTA, 6=BROWN, 7=LIGHTGRAY"},
    {1, 21, lightgreen, 72,
     "8=DARKGRAY, 9=LIGHTBLUE, 10=LIGHTGREEN, 11=LIGHTCYAN, 12=LIGHTRED       "},
    {1, 22, lightgreen, 36, "13=LIGHTMAGENTA, 14=YELLOW, 15=WHITE"},
};
const entryline foregroundprompt = {10, 15, yellow, 50,
                                    "Enter number of foreground color:                 "};

void showline(const entryline& line) {
    // Passed through %s so that a percent sign in a text is printed, not read as a format.
    textat(line.column, line.row, line.code, line.width, "%s", line.text);
}
