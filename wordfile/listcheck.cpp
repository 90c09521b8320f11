/*
 * Judges a file by its length first, then by its odd last byte, and only then reads its records.
 * The records come through readwordrecord, which reads from the global wordhandle, so that is lent
 * to this file and put back before returning.
 */
#include "wordfile/listcheck.h"

#include "platform/dos/dosfile.h"
#include "textscreen/fieldkeys.h"

namespace {

// A field as getfield leaves it: what its mode takes up to its terminator, the fixed 00h in its
// last byte, and after the terminator only blanks of the preparation or erased characters.
bool typedfield(const char* field, int size, std::int16_t mode) {
    auto typed = [mode](char c) { return fieldtakes(std::uint8_t(c), mode); };
    if (field[size - 1] != '\0') return false;
    int i = 0;
    // Stops at the last byte at the latest, which the test above found to be 00h.
    while (field[i] != '\0') {
        if (!typed(field[i])) return false;
        ++i;
    }
    // For "Hi" the terminator is at 2, so bytes 3 to 15 are checked; a word of 16 characters
    // leaves none.
    for (++i; i < size - 1; ++i)
        if (field[i] != ' ' && !typed(field[i])) return false;
    return true;
}

}  // namespace

listfault listsizefault(long long size) {
    if (size <= 0) return listfault::empty;
    if (size > largestlist) return listfault::toolarge;
    if (size % wordrecordsize > 1) return listfault::partrecord;
    // A single byte passes the remainder test, 1 % 23 being 1, but holds no record.
    if (size < wordrecordsize) return listfault::empty;
    return listfault::none;
}

listfault checkwordlist(const char* name, long& record) {
    record = 0;
    const int handle = pc::dos_open(name, pc::access_read);
    if (handle < 0) return listfault::unreadable;
    const long size = pc::dos_seek(handle, 0, pc::seek_end);
    listfault fault = size < 0 ? listfault::unreadable : listsizefault(size);
    if (fault == listfault::none && size % wordrecordsize == 1) {
        std::uint8_t last = 0;
        pc::dos_seek(handle, size - 1, pc::seek_set);
        if (pc::dos_read(handle, &last, 1) != 1)
            fault = listfault::unreadable;
        else if (last != endoffilebyte)
            fault = listfault::partrecord;
    }
    if (fault != listfault::none) {
        pc::dos_close(handle);
        return fault;
    }

    // The show's own reader, on this file for a moment.
    const std::int16_t showing = wordhandle;
    wordhandle = std::int16_t(handle);
    // The size was taken by moving to the end; from offset 0 the reader also clears the buffers.
    pc::dos_seek(handle, 0, pc::seek_set);
    char word[wordfieldsize], shadow[colorfieldsize], foreground[colorfieldsize];
    // Counted, because the reader goes back to the first record at the end: 70 bytes give 70 / 23
    // = 3 records.
    for (long n = 1; n <= size / wordrecordsize; ++n) {
        readwordrecord(word, shadow, foreground);
        if (!typedfield(word, wordfieldsize, wordfieldmode) ||
            !typedfield(shadow, colorfieldsize, colorfieldmode) ||
            !typedfield(foreground, colorfieldsize, colorfieldmode)) {
            fault = listfault::nottyped;
            record = n;
            break;
        }
    }
    wordhandle = showing;
    pc::dos_close(handle);
    return fault;
}
