/*
 * Finds a path relative to the program's own folder and loads a module from there. The path comes
 * from the running executable, so neither the current folder nor a search path matters.
 */
#include "platform/dos/programmodule.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {

int besideprogram(const char* relative, char (&path)[PATH_MAX]) {
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminator; the byte held back above leaves room for the one set next.
    if (n <= 0) return n < 0 ? errno : ENOENT;
    path[n] = 0;
    char* slash = std::strrchr(path, '/');
    if (slash) slash[1] = 0;
    // At exactly PATH_MAX characters the terminator would no longer fit, hence >=.
    if (std::strlen(path) + std::strlen(relative) >= sizeof path) return ENAMETOOLONG;
    std::strcat(path, relative);
    return 0;
}

void* programmoduleentry(const char* relative, const char* entry, char* why, std::size_t whysize) {
    char path[PATH_MAX];
    if (int err = besideprogram(relative, path)) {
        if (err == ENAMETOOLONG)
            std::snprintf(why, whysize, "the program's path is too long");
        else
            std::snprintf(why, whysize, "where the program is cannot be told: %s",
                          std::strerror(err));
        return nullptr;
    }
    // Loading the same path again finds the module already loaded.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    void* found = module ? dlsym(module, entry) : nullptr;
    if (!found) {
        // Read before dlclose, which may replace the pending error text.
        std::snprintf(why, whysize, "%s", dlerror());
        if (module) dlclose(module);
    }
    return found;
}

}  // namespace pc
