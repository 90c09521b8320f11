// The word file reader over arbitrary files: records are found by counting, every field is
// read whole, and the colour conversion never reads past its field or leaves its range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "fuzz/fuzzdir.h"
#include "platform/dos/dosfile.h"
#include "wordfile/wordfile.h"

namespace {

constexpr int recordsperinput = 40;

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "word file reader: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::enterworkdir("wordfile-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::writewordfile(data, size);
    require(wordfileexists(), "the file just written is not there");
    wordhandle = openwordfile();
    require(wordhandle >= 0, "the file just written does not open");

    // Each field in a buffer of its own size exactly, so ASan sees a read past a field.
    char* word = new char[wordfieldsize];
    char* shadow = new char[colorfieldsize];
    char* foreground = new char[colorfieldsize];
    std::memset(word, 0, wordfieldsize);
    std::memset(shadow, 0, colorfieldsize);
    std::memset(foreground, 0, colorfieldsize);

    for (int r = 0; r < recordsperinput; ++r) {
        // Records are found by counting: a read starts on a record boundary, or at the end of
        // the file, where the reader goes back to the first record.
        const long before = pc::dos_seek(wordhandle, 0, pc::seek_cur);
        require(before >= 0 && (before % wordrecordsize == 0 || before >= long(size)),
                "a record read started off a record boundary");
        readwordrecord(word, shadow, foreground);

        // Where the record came from: here, unless the word read reached the end.
        const std::size_t from =
            std::size_t(before) + wordfieldsize < size ? std::size_t(before) : 0;
        if (from + wordfieldsize <= size)
            require(std::memcmp(word, data + from, wordfieldsize) == 0,
                    "the word field is not the file's bytes");
        if (from + wordfieldsize + colorfieldsize <= size)
            require(std::memcmp(shadow, data + from + wordfieldsize, colorfieldsize) == 0,
                    "the shadow field is not the file's bytes");
        if (from + wordrecordsize <= size)
            require(std::memcmp(foreground, data + from + wordfieldsize + colorfieldsize,
                                colorfieldsize) == 0,
                    "the foreground field is not the file's bytes");

        for (const char* field : {shadow, foreground}) {
            int value = colorfromtext(field);
            require(value >= -99 && value <= 999, "a colour outside what three bytes can spell");
        }
    }

    delete[] word;
    delete[] shadow;
    delete[] foreground;
    pc::dos_close(wordhandle);
    wordhandle = -1;
    return 0;
}
