// Parts of the program installed beside it as modules, loaded only by a run that needs them, so
// a run that does not never maps their libraries. A module is found by one path relative to
// the program's own folder, the same in the build tree and installed (bin/ and games/ are
// siblings of lib/). A loaded module is kept to the end.
#pragma once
#include <climits>
#include <cstddef>

namespace pc {

// The address of the exported name entry in the module at relative (to the program's folder):
// loaded on this first call for that module, the same address after. Null when the module
// cannot be loaded or lacks entry; why then holds the reason in one line (no newline).
void* programmoduleentry(const char* relative, const char* entry, char* why, std::size_t whysize);

// The path of relative (to the program's folder) in path. 0, or an errno: ENAMETOOLONG when
// it would not fit.
int besideprogram(const char* relative, char (&path)[PATH_MAX]);

}  // namespace pc
