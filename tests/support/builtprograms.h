// Where the built programs are: the folder ctest names in WORDSHOW_BIN, else the build tree the
// test was built in, so a test binary run on its own still finds them.
#pragma once
#include <cstdlib>

inline const char* builtprograms() {
    const char* bin = std::getenv("WORDSHOW_BIN");
    return bin != nullptr && *bin != 0 ? bin : WORDSHOW_BUILTBIN;
}
