// A file replaced whole, with its identity kept.
#include "platform/dos/replacefile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dosfile.h"
#include "platform/dos/fileextras.h"
#include "platform/dos/journal.h"
#include "platform/dos/linkpath.h"
#include "platform/dos/programend.h"
#include "platform/dos/tempfiles.h"

namespace pc {

bool unnamedtemps = true;

namespace {

// The replacement in progress.
char target[PATH_MAX];  // the file the name stands for, links followed
char folder[PATH_MAX];
char base[NAME_MAX + 1];
char tempname[PATH_MAX];  // the new file's own name; empty while it has none
int tempslot = -1;        // its slot in the program end's list

int fail(int err) {
    doserror = doscode(err);
    return -1;
}

bool readonly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

int syncfolder() {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// The unnamed file as a path the kernel links in.
void fdpath(int fd, char (&path)[64]) { std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd); }

// Links the unnamed file in under a unique hidden name beside the target, one that tells who
// made it (tempfiles.h). 0, or an errno.
int linkunique(int fd, char (&name)[PATH_MAX]) {
    char from[64];
    fdpath(fd, from);
    if (int err = tempfiletemplate(name, folder, base)) return err;
    for (int tries = 0; tries < 100; ++tries) {
        filltemplate(name);
        if (::linkat(AT_FDCWD, from, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// (a): the new file renamed over the target. 0, or an errno with the target untouched.
int renameover(int fd) {
    char name[PATH_MAX];
    if (tempname[0] != 0) {
        std::strcpy(name, tempname);
    } else if (int err = linkunique(fd, name)) {
        return err;
    }
    if (::rename(name, target) != 0) {
        const int err = errno;
        if (tempname[0] == 0)
            ::unlink(name);  // linked in just now; the named one goes with abandon
        return err;
    }
    keepatend(tempslot);
    tempslot = -1;
    tempname[0] = 0;
    syncfolder();  // the rename is done whatever the flush says: the new file is in place
    return 0;
}

// (b): the target rewritten in place behind a journal. owned: the new file has the target's
// owner and group already. 0, or an errno.
int rewriteinplace(int fd, const struct stat& old, bool owned) {
    std::uint32_t hash = 0;
    off_t size = 0;
    if (int err = contenthash(fd, hash, size)) return err;
    char journal[PATH_MAX];
    if (int err = journalname(journal, folder, base, old.st_ino, size, hash)) return err;
    // Named, and perhaps left by a crash until the next start: the file's group where its
    // owner could not be given, so that whoever may finish the rewrite can read it, and no
    // more open than the file.
    if (!owned) (void)!::fchown(fd, uid_t(-1), old.st_gid);
    if (int err = confine(target, fd)) return err;
    if (tempname[0] != 0) {
        if (::rename(tempname, journal) != 0) return errno;
        std::strcpy(tempname, journal);  // abandon removes it should the rewrite not begin
    } else {
        char from[64];
        fdpath(fd, from);
        if (::linkat(AT_FDCWD, from, AT_FDCWD, journal, AT_SYMLINK_FOLLOW) != 0) return errno;
    }
    const int to = ::open(target, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    bool touched = false;
    int err = to < 0 ? errno : syncfolder();
    if (err == 0) err = rewrite(fd, to, size, touched);
    if (to >= 0) ::close(to);
    if (err != 0 && touched) {
        // The journal stays: the next open finishes what was begun.
        keepatend(tempslot);
        tempslot = -1;
        tempname[0] = 0;
        return err;
    }
    ::unlink(journal);
    keepatend(tempslot);
    tempslot = -1;
    tempname[0] = 0;
    if (err == 0) syncfolder();  // the target holds the whole new contents by now
    return err;
}

}  // namespace

int startreplacing(const char* name) {
    tempname[0] = 0;
    tempslot = -1;
    char given[PATH_MAX];
    if (!hostpath(name, given)) return fail(ENAMETOOLONG);
    if (int err = followlinks(given, target)) return fail(err);
    if (!splitpath(target, folder, base)) return fail(ENAMETOOLONG);
    finishinterrupted(target);
    removestaletempfiles(folder, base);

    struct stat st;
    if (::lstat(target, &st) == 0) {
        if (!S_ISREG(st.st_mode) || readonly(st)) return fail(EACCES);
        const int probe = ::open(target, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return fail(errno);
        ::close(probe);
    } else if (errno != ENOENT) {
        return fail(errno);
    }

    int fd = -1;
    if (unnamedtemps) {
        fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        char path[64];
        if (fd >= 0) fdpath(fd, path);
        if (fd >= 0 && ::access(path, F_OK) != 0) {
            ::close(fd);  // without /proc it could never be linked in
            fd = -1;
        }
    }
    if (fd < 0) {
        if (int err = tempfiletemplate(tempname, folder, base)) {
            tempname[0] = 0;
            return fail(err);
        }
        holdendingsignals();
        fd = ::mkostemp(tempname, O_CLOEXEC);
        const int err = errno;
        if (fd >= 0) tempslot = removeatend(tempname);
        releaseendingsignals();
        if (fd < 0) {
            tempname[0] = 0;
            return fail(err == ENOENT ? ENOTDIR : err);  // the folder a link points into is missing
        }
    }
    holdtempfile(fd);
    const int handle = handlefor(fd);
    if (handle < 0) {
        const int code = doserror;
        abandonreplacing(-1);
        doserror = code;
    }
    return handle;
}

int finishreplacing(int handle) {
    const int fd = hostfdof(handle);
    if (fd < 0) return fail(EBADF);
    struct stat old;
    const bool exists = ::lstat(target, &old) == 0;
    int err = 0;
    bool inplace = false;
    bool owned = false;
    if (exists && (!S_ISREG(old.st_mode) || readonly(old))) {
        err = EACCES;  // made read-only, or something else, while the new contents were written
    } else if (exists) {
        owned = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        inplace = old.st_nlink > 1 || !owned;
        // The access control list before the mode: with a list, the mode's group bits are the
        // list's mask, and given first they would open the file to the whole group for a moment.
        // A list or an attribute this process cannot give is kept by rewriting the file itself.
        if (!inplace) inplace = copyextras(target, fd) != 0;
        // After the owner: giving a file away clears its set-id bits.
        if (!inplace && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    } else if (tempname[0] != 0) {
        // The named file was made private; a new list gets the mode any new file gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) err = errno;
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (err == 0) {
        holdendingsignals();
        err = inplace ? rewriteinplace(fd, old, owned) : renameover(fd);
        releaseendingsignals();
    }
    dos_close(handle);  // flushed already: nothing of the list depends on the close
    if (err != 0) {
        abandonreplacing(-1);
        return fail(err);
    }
    return 0;
}

void abandonreplacing(int handle) {
    if (hostfdof(handle) >= 0) dos_close(handle);
    if (tempname[0] == 0) return;
    holdendingsignals();
    ::unlink(tempname);
    keepatend(tempslot);
    tempslot = -1;
    tempname[0] = 0;
    releaseendingsignals();
}

}  // namespace pc
