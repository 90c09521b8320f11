#include "platform/power/wordlist.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dosfile.h"
#include "platform/dos/linkpath.h"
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

// The demo list's folder beside the program: share/wordshow installed, share in the build tree.
const char* const demofolders[] = {"../share/wordshow", "../share"};

bool trydemo() {
    char path[PATH_MAX];
    for (const char* folder : demofolders) {
        if (besideprogram(folder, path) == 0 && tryfolder(path)) return true;
    }
    return false;
}

// The demo list's file, as the build names it.
bool demofile(char (&path)[PATH_MAX]) {
    for (const char* folder : demofolders) {
        char file[PATH_MAX];
        const int n = std::snprintf(file, sizeof file, "%s/WORD.DAT", folder);
        struct stat st;
        if (n > 0 && std::size_t(n) < sizeof file && besideprogram(file, path) == 0 &&
            ::stat(path, &st) == 0 && S_ISREG(st.st_mode))
            return true;
    }
    return false;
}

// $XDG_DATA_HOME/wordshow, by default ~/.local/share/wordshow; false when neither is set.
bool userfolder(char (&folder)[PATH_MAX]) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    int n = -1;
    if (data != nullptr && data[0] == '/') {
        n = std::snprintf(folder, sizeof folder, "%s/wordshow", data);
    } else if (home != nullptr && *home != 0) {
        n = std::snprintf(folder, sizeof folder, "%s/.local/share/wordshow", home);
    }
    return n > 0 && std::size_t(n) < sizeof folder;
}

// Makes folder and the folders above it that are missing, private to the user as the desktop's
// data folders are.
bool makefolders(char (&folder)[PATH_MAX]) {
    for (char* slash = std::strchr(folder + 1, '/');; slash = std::strchr(slash + 1, '/')) {
        if (slash != nullptr) *slash = 0;
        const bool made = ::mkdir(folder, 0700) == 0 || errno == EEXIST;
        if (slash != nullptr) *slash = '/';
        if (!made) return false;
        if (slash == nullptr) return true;
    }
}

}  // namespace

void findwordlist() {
    if (haslist()) return;
    char folder[PATH_MAX];
    if (userfolder(folder) && tryfolder(folder)) return;
    trydemo();
}

void userwordlist() {
    char folder[PATH_MAX];
    if (!userfolder(folder) || !makefolders(folder) || ::chdir(folder) != 0) {
        findwordlist();
        return;
    }
    char demo[PATH_MAX];
    if (!haslist() && demofile(demo)) dos_standfor("WORD.DAT", demo, true);
}

bool givenwordlist(const char* file) {
    char path[PATH_MAX];
    return wholepath(file, path) && dos_standfor("WORD.DAT", path, false);
}

}  // namespace pc
