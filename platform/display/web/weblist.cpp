// The page's side of the word list: a file from the user's disk read as the show reads a list
// before it may take the stored one's place, and a list saved in another tab taken at the
// show's next word. Called from the page's script (storage.js).
#include <cstdio>

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dosfile.h"
#include "wordfile/listcheck.h"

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

// The stored list has just been replaced under the show: every handle open on it reads from
// its first record again, so the show goes on with the new list's first word next.
extern "C" EMSCRIPTEN_KEEPALIVE void webnewlist() {
    struct stat list;
    if (stat(wordfilename, &list) != 0) return;
    for (int handle = 0; handle < 256; ++handle) {
        const int fd = pc::hostfdof(handle);
        struct stat open;
        if (fd < 0 || fstat(fd, &open) != 0) continue;
        if (open.st_ino == list.st_ino && open.st_dev == list.st_dev) lseek(fd, 0, SEEK_SET);
    }
}
