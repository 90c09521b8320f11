/*
 * Writes a new word list through the shared wordhandle: startnewlist opens it, addrecord appends
 * to it, and finishnewlist or dropnewlist ends it. Errors are passed back, and giving the list up
 * is left to the caller.
 */
#include "wordedit/newlist.h"

#include "platform/dos/dosfile.h"
#include "platform/dos/replacefile.h"

namespace {

int writefield(const void* field, int size) {
    int written = pc::dos_write(wordhandle, field, static_cast<std::uint16_t>(size));
    if (written == size) return 0;
    // doserror counts only when the call itself failed; a short write, say 9 of 17 bytes, leaves
    // no error code.
    return written < 0 ? pc::doserror : pc::doserr_diskfull;
}

}  // namespace

int startnewlist() {
    int handle = pc::startreplacing(wordfilename);
    if (handle == -1) return pc::doserror;
    wordhandle = static_cast<std::int16_t>(handle);
    return 0;
}

int addrecord(const char word[wordfieldsize], const char shadow[colorfieldsize],
              const char foreground[colorfieldsize]) {
    // The first error ends the record, perhaps part written, so the list is then fit only for
    // dropnewlist.
    if (int error = writefield(word, wordfieldsize)) return error;
    if (int error = writefield(shadow, colorfieldsize)) return error;
    return writefield(foreground, colorfieldsize);
}

int finishnewlist() {
    const std::uint8_t endoffile = endoffilebyte;
    if (int error = writefield(&endoffile, 1)) return error;
    int finished = pc::finishreplacing(wordhandle);
    wordhandle = -1;
    return finished == -1 ? pc::doserror : 0;
}

void dropnewlist() {
    pc::abandonreplacing(wordhandle);
    wordhandle = -1;
}
