// The web page's check of a file from the user's disk, read as the show reads a list before it
// may take the stored one's place: why it is no list, in words, for the page's script
// (storage.js); and the show's list read again from its start once it is replaced. Part of the
// program only where it is built for the page.
#include <cstdio>

#include <emscripten.h>

#include "wordfile/listcheck.h"
#include "wordfile/wordfile.h"

namespace {

char why[200];

const char* faulttext(listfault fault, long record) {
    switch (fault) {
    case listfault::none: return nullptr;
    case listfault::unreadable: return "it cannot be read";
    case listfault::empty: return "it holds no word";
    case listfault::partrecord:
        std::snprintf(why, sizeof why,
                      "its length is not whole words of %d bytes each and one end byte",
                      wordrecordsize);
        return why;
    case listfault::toolarge: return "it is larger than any list the editor can make";
    case listfault::nottyped:
        std::snprintf(why, sizeof why,
                      "word %ld holds bytes that no word typed in the editor has: it is no "
                      "word list",
                      record);
        return why;
    }
    return nullptr;
}

}  // namespace

// Why a file of size bytes cannot be a word list, or null: asked before its bytes are read.
extern "C" EMSCRIPTEN_KEEPALIVE const char* weblistsizefault(double size) {
    return faulttext(listsizefault((long long)size), 0);
}

// Why the file name in the show's folder is not a word list, or null when it is one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* weblistfault(const char* name) {
    long record = 0;
    const listfault fault = checkwordlist(name, record);
    return faulttext(fault, record);
}

// The stored list has just been replaced in place under the show (storage.js): the show goes on
// with the new list's first word next.
extern "C" EMSCRIPTEN_KEEPALIVE void webnewlist() { rewindwordfile(); }
