/*
 * Switches from the graphics show to a text screen listing the command keys, waits for one key and
 * acts on it. The lines come from a constant table whose widths are checked at compile time, so
 * drawing is a plain loop over it. Graphics must already have been started, because the way back
 * uses the mode stored then.
 */
#include "wordshow/commandkeys.h"

#include "platform/graphics/graphics.h"
#include "platform/machine/console.h"
#include "platform/machine/videobios.h"
#include "textscreen/readkey.h"
#include "textscreen/textat.h"
#include "wordedit/wordentry.h"
#include "wordshow/startgraphics.h"

namespace {

constexpr std::int16_t brown = 6;
constexpr std::int16_t lightcyan = 11;
constexpr std::int16_t lightred = 12;
constexpr std::int16_t yellow = 14;
constexpr std::int16_t white = 15;

struct commandline {
    std::int16_t column, row, code, width;
    const char* text;
};

// The screen, top to bottom; rows 0, 2, 6, 8, 13, 15, 17, 22 and 24 stay blank.
constexpr commandline commandlines[] = {
    {2, 1, lightred, 30, "COMMAND KEYS"},
    {2, 3, lightcyan, 24, "ESC: to quit the program"},
    {2, 4, lightcyan, 28, "F10: to enter your word list"},
    {2, 5, lightcyan, 35, "Any other key to return to program."},
    {12, 7, brown, 49, "This program is brought to you by:               "},
    {12, 9, white, 49, "Bluebell Hill Software"},
    {12, 10, white, 49, "418 Orchard Lane, Suite 2"},
    {12, 11, white, 49, "Maple Falls, Oregon 97999"},
    {12, 12, white, 49, "Telephone (503) 555-0147"},
    {12, 14, brown, 49, "Bluebell Hill Software also presents:"},
    {12, 16, white, 49, "ODDWORD, the dictionary with a sense of humour"},
    {12, 18, yellow, 49, "Run it at the prompt and it prints one of"},
    {12, 19, yellow, 52, "thirty-five humorous dictionary entries, chosen by"},
    {12, 20, yellow, 48, "the hundredths of the clock.  Put it in your"},
    {12, 21, yellow, 49, "login script and start every day with a smile."},
    {12, 23, lightred, 49, "For more information print the file WORDSHOW.TXT"},
};

// Equality passes: "ESC: to quit the program" has 24 characters and a width of 24, with the
// terminating NUL not counted.
constexpr bool fitswidth(const commandline& line) {
    int length = 0;
    while (line.text[length] != '\0') ++length;
    return length <= line.width;
}

constexpr bool allfit() {
    for (const commandline& line : commandlines)
        if (!fitswidth(line)) return false;
    return true;
}
static_assert(allfit(), "a line of the command keys screen is cut at its width");

// Zero-based and inclusive, as the BIOS scroll takes its corners: 25 rows of 80 columns.
constexpr std::uint8_t lastrow = 24;
constexpr std::uint8_t lastcolumn = 79;

}  // namespace

std::int16_t commandkeys() {
    pc::restorecrtmode();
    // A scroll by 0 lines blanks the whole window, here in the console's attribute.
    pc::bios_scrollup(0, pc::console_attribute(), 0, 0, lastrow, lastcolumn);
    pc::bios_setcursorpos(0, 0, 0);
    for (const commandline& line : commandlines)
        textat(line.column, line.row, line.code, line.width, "%s", line.text);

    std::int16_t key = readkey();
    // ESC returns before graphics mode is re-entered, so the caller must not draw after a 1.
    if (key == key_esc) return 1;
    // F10 falls through to the same return as other keys, once the editor is done.
    if (key == key_f10) wordentry();
    pc::setgraphmode(graphicsmode);
    return 0;
}
