// The recording formats, PNG pages and the animated GIF, live in a module of their own
// (lib/wordshow/record.so beside the program) with libpng and giflib, so that only a run that
// records loads them. The program finds recordformats by name there.
#pragma once
#include "platform/record/record.h"

namespace pc {

// Each makes a new target, which the caller owns and deletes.
struct recordformats {
    recordtarget* (*pngpages)(const char* directory);
    recordtarget* (*gif)(const char* path);
};
constexpr const char* recordformatsname = "wordshowrecordformats";

}  // namespace pc

extern "C" const pc::recordformats* wordshowrecordformats();
