/*
 * Writes a known list as WORD.DAT and opens it in wordhandle, so that nextword can tell by reading
 * on which list is open and where.
 */
#include "wordedit/tests/wordlists.h"

#include <cstring>

#include "platform/dos/dosfile.h"
#include "wordfile/wordfile.h"

namespace testkit {

bytes oldlist() {
    // Repeat counts are decimal: "Old", its 00h, 12 blanks and the last 00h make 17 bytes.
    return hexbytes(
        "4F 6C 64 00 20*12 00 | 31 00 00 | 32 00 00 |"
        "6C 69 73 74 00 20*11 00 | 33 00 00 | 34 00 00 |"
        "68 65 72 65 00 20*11 00 | 35 00 00 | 36 00 00 | 1A");
}

std::string nextword() {
    char word[wordfieldsize] = {};
    char shadow[colorfieldsize] = {};
    char foreground[colorfieldsize] = {};
    readwordrecord(word, shadow, foreground);
    return std::string(word, strnlen(word, wordfieldsize)) + " " +
           std::to_string(colorfromtext(shadow)) + " " + std::to_string(colorfromtext(foreground));
}

void oldlistfixture::SetUp() {
    startmachine();
    writebytes("WORD.DAT", oldlist());
    wordhandle = openwordfile();
    ASSERT_NE(wordhandle, -1);
}

void oldlistfixture::TearDown() { closewordfile(); }

}  // namespace testkit
