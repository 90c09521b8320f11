#include "platform/power/wordlist.h"

#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dosfile.h"
#include "platform/dos/programmodule.h"

namespace pc {

namespace {

// The list is found as the program opens it: by its DOS name, in any case.
bool haslist() { return dos_getattributes("WORD.DAT") >= 0; }

bool tryfolder(const char* folder) {
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) here[0] = 0;
    if (::chdir(folder) != 0) return false;
    if (haslist()) return true;
    if (here[0] != 0 && ::chdir(here) != 0) return false;
    return false;
}

// The demo list beside the program: share/wordshow installed, share in the build tree.
bool trydemo() {
    char path[PATH_MAX];
    return (besideprogram("../share/wordshow", path) == 0 && tryfolder(path)) ||
           (besideprogram("../share", path) == 0 && tryfolder(path));
}

}  // namespace

void findwordlist() {
    if (haslist()) return;
    char folder[PATH_MAX];
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    int n = -1;
    if (data != nullptr && data[0] == '/') {
        n = std::snprintf(folder, sizeof folder, "%s/wordshow", data);
    } else if (home != nullptr && *home != 0) {
        n = std::snprintf(folder, sizeof folder, "%s/.local/share/wordshow", home);
    }
    if (n > 0 && std::size_t(n) < sizeof folder && tryfolder(folder)) return;
    trydemo();
}

}  // namespace pc
