#include "wordedit/wordentry.h"

#include <cstring>

#include "platform/dos/dosfile.h"
#include "platform/machine/console.h"
#include "textscreen/getfield.h"
#include "textscreen/readkey.h"
#include "textscreen/textat.h"
#include "wordedit/entryscreen.h"
#include "wordedit/newlist.h"
#include "wordfile/wordfile.h"

namespace {

constexpr int colordigits = 2;

// The entry buffer as getfield takes it: a field of 16 positions for the word ...
void prepareword(char entry[wordfieldsize]) {
    std::memset(entry, ' ', wordfieldsize - 1);
    entry[wordfieldsize - 1] = '\0';
}

// ... or of two for a colour number; byte 16 keeps the word's 00h.
void preparecolor(char entry[wordfieldsize]) {
    std::memset(entry, ' ', wordfieldsize - 1);
    entry[colordigits] = '\0';
}

// Takes words until ESC and adds each complete record to the new list. ESC in any field ends
// the list and drops the word being typed, so the list never ends inside a record.
// 0, or the DOS error code of a write that failed.
int takewords() {
    char entry[wordfieldsize];
    char word[wordfieldsize];
    char shadow[colorfieldsize];
    char foreground[colorfieldsize];
    for (;;) {
        pc::console_clear();
        showline(entrynotice);
        showline(wordprompt);
        prepareword(entry);
        if (getfield(entry, fieldcolumn, wordfieldrow, wordfieldmode) == -1) return 0;
        std::memcpy(word, entry, wordfieldsize);

        showline(shadowprompt);
        for (const entryline& line : colorlegend) showline(line);
        preparecolor(entry);
        if (getfield(entry, fieldcolumn, shadowfieldrow, colorfieldmode) == -1) return 0;
        std::memcpy(shadow, entry, colorfieldsize);

        showline(foregroundprompt);
        preparecolor(entry);
        if (getfield(entry, fieldcolumn, foregroundfieldrow, colorfieldmode) == -1) return 0;
        std::memcpy(foreground, entry, colorfieldsize);

        if (int error = addrecord(word, shadow, foreground)) return error;
    }
}

// One line on a cleared screen, in light red, where the notice stands during entry.
void tellcannotsave(int error) {
    constexpr std::int16_t lightred = 12;
    pc::console_clear();
    textat(2, 11, lightred, 76, "The word list cannot be saved: %s. Press a key.",
           pc::doserrortext(error));
    readkey();
}

}  // namespace

void wordentry() {
    closewordfile();

    int error = startnewlist();
    if (error == 0) {
        error = takewords();
        if (error == 0) error = finishnewlist();
        if (error != 0) dropnewlist();
    }
    if (error != 0) tellcannotsave(error);

    // The new list, or the old one when it could not be replaced: from its first record.
    wordhandle = wordfileexists() ? openwordfile() : -1;
}
