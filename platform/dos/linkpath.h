// Host paths of files that may be reached through symbolic links.
#pragma once
#include <climits>

namespace pc {

// Folder and last part of a path ("." for a bare name); false when they do not fit.
bool splitpath(const char* path, char (&dir)[PATH_MAX], char (&name)[NAME_MAX + 1]);

// path as a whole one: as it is when it starts with '/', else after the current folder. False
// when the current folder cannot be told or the whole path does not fit.
bool wholepath(const char* path, char (&out)[PATH_MAX]);

// Follows symbolic links from path, relative ones from the folder of the link, to what they
// finally name, which need not exist (a link whose file is gone). 0, or an errno (ELOOP after
// 40 links).
int followlinks(const char* path, char (&out)[PATH_MAX]);

}  // namespace pc
