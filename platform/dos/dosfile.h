// DOS file handles (interrupt 21h) over the host's files, with DOS semantics:
// - a bare name is found in the current directory without regard to case;
// - a file whose write permission bits are all clear is read-only: opening it for writing
//   fails, for the superuser too;
// - directories, FIFOs and devices are not files: opening one fails at once.
// New files are made whole by replacefile.h, never through a handle here.
// Every routine returns -1 on failure and leaves the DOS error code in doserror.
#pragma once
#include <climits>
#include <cstdint>

namespace pc {

// DOS error codes.
enum : int {
    doserr_none = 0,
    doserr_badfunction = 1,
    doserr_filenotfound = 2,
    doserr_pathnotfound = 3,
    doserr_toomanyopen = 4,
    doserr_accessdenied = 5,
    doserr_badhandle = 6,
    doserr_fileexists = 80,  // the file is there already
    doserr_diskfull = 39,    // a write that could not be completed
};
extern int doserror;

constexpr std::uint8_t access_read = 0;
constexpr std::uint8_t access_write = 1;
constexpr std::uint8_t access_readwrite = 2;

constexpr std::uint8_t seek_set = 0;
constexpr std::uint8_t seek_cur = 1;
constexpr std::uint8_t seek_end = 2;

int dos_open(const char* name, std::uint8_t access);  // 3Dh
int dos_close(int handle);                            // 3Eh
// Program end: every file the program left open is closed, as DOS does; the standard devices stay.
void dos_closeall();
int dos_read(int handle, void* buffer, std::uint16_t count);         // 3Fh: bytes read
int dos_write(int handle, const void* buffer, std::uint16_t count);  // 40h: bytes written
long dos_seek(int handle, long offset, std::uint8_t whence);         // 42h: the new position
int dos_getattributes(const char* name);                             // 43h/00h: attributes

// The bare DOS name name stands for the host file path (a whole path, found as it is spelt):
// for every use of the name; or, with onlyuntilmade, only for reading, and only while the
// name finds no file of its own (once one is made under it, that one is read). One such name
// at a time. False when either does not fit.
bool dos_standfor(const char* name, const char* path, bool onlyuntilmade);

// A text for a DOS error code, for messages to the user.
const char* doserrortext(int code);

// For the platform's own file services over these handles (replacefile.h):
// the host path a DOS name stands for when it is written, found as dos_open finds it; false
// when it cannot be one.
bool hostpath(const char* name, char (&path)[PATH_MAX]);
// A host file descriptor given a DOS handle, closed with it; -1 when the table is full.
int handlefor(int fd);
// The host file descriptor behind a handle; -1 for a handle that is not open.
int hostfdof(int handle);
// The DOS error code for a host errno.
int doscode(int err);

}  // namespace pc
