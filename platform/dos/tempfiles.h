// The named files a replacement writes its new contents into, where they cannot be unnamed
// (replacefile.h). Each carries its maker in its name,
// ".NAME.new-<pid>-<start>-<boot>-<machine>-XXXXXX": the process id, the process's start time
// in clock ticks since boot, and short checks of the machine's boot and of the machine itself.
// A kill -9 leaves such a file behind; from its name alone a later save knows whether its
// maker is gone: made on this machine, and by an earlier boot, or by a process that is no more
// (no such pid, or one started at another time). The maker also holds a lock on the file while
// it writes, so a file whose maker seems gone but whose lock is held (a process this one cannot
// see, such as one in another pid namespace) is left alone too. Files made on another machine
// sharing the folder, and files of any other name, are never touched.
#pragma once
#include <climits>

namespace pc {

// The path of a new file for file in folder dir, ending in the six X of mkostemp's template.
// 0, or ENAMETOOLONG.
int tempfiletemplate(char (&name)[PATH_MAX], const char* dir, const char* file);

// Fills the six X at the end of name with characters of mkostemp's kind, at random.
void filltemplate(char (&name)[PATH_MAX]);

// Takes the lock a writer holds on its new file for as long as it writes; released when the
// file is closed.
void holdtempfile(int fd);

// Removes the new files for file in folder dir whose makers are gone, as described above.
// Quietly leaves whatever it cannot remove or cannot judge.
void removestaletempfiles(const char* dir, const char* file);

}  // namespace pc
