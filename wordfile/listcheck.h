// Whether a file is a word list as the editor writes one, read record by record as the show
// reads it: whole records whose fields hold only what the editor's fields take from the
// keyboard, each in its own mode (wordfile.h, textscreen/fieldkeys.h), then the end-of-file
// byte or nothing. For a list that comes from elsewhere, before it takes the place of the one
// the user has.
#pragma once
#include <cstdint>

#include "wordfile/wordfile.h"

enum class listfault {
    none,
    unreadable,  // the file cannot be opened or read
    empty,       // no bytes at all, or no whole record
    partrecord,  // its length is not whole records (and one end-of-file byte)
    toolarge,    // larger than any list the editor can make
    nottyped,    // a record holds bytes that no typed entry gives
};

// The largest list the editor can make: a DOS file pointer, and so the show's reading, counts
// to 2^31 - 1 bytes, which is also the most a DOS disk gives one file.
constexpr long long largestlist = (0x7FFFFFFFLL - 1) / wordrecordsize * wordrecordsize + 1;

// The fault a file of size bytes has by its length alone (none, empty, partrecord, toolarge;
// partrecord only for a tail longer than the end-of-file byte).
listfault listsizefault(long long size);

// Reads the file name (a DOS name) as the show reads it. record: the number, counted from 1,
// of the record at fault for nottyped, else 0. wordhandle is as it was afterwards.
listfault checkwordlist(const char* name, long& record);
