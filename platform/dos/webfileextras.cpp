// The browser's file system keeps no access control lists and no extended attributes: a word
// file has nothing beyond its mode to hand on, and no one else can open it.
#include "platform/dos/fileextras.h"

namespace pc {

int copyextras(const char*, int) { return 0; }

int confine(const char*, int) { return 0; }

}  // namespace pc
