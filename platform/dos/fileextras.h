// What a file carries beyond its bytes, mode, owner and group: its access control list and its
// extended attributes, given to the file that is to take its place.
#pragma once

namespace pc {

// Gives a new file (open as to) what the old file at path from carries beyond its bytes: first
// its access control list, whole (a list of no named entries clears the one the new file took
// from its folder's default), then each of its extended attributes. The list holds the
// permission bits, so once it is given the new file's bits are the old file's, set-id bits
// apart. Where the file system keeps no lists or attributes, the old file has none beyond its
// mode, and giving the mode is left to the caller: that is no failure. Returns 0, or the errno
// of a list or attribute that could not be read or given; the new file may then hold some of
// them, and its permission bits are either still its own or the old file's.
int copyextras(const char* from, int to);

// Narrows the permissions of a new file (open as to), made by this process to hold the new
// contents of the old file at path from under a name of its own, so that no one but the owner
// may do more with the new file than with the old one. The owner may read and write it; the
// group keeps the old file's group bits only where the new file has the old file's group and
// the old file has no access control list (the group bits would then be the list's mask, not
// the group's); others keep the old file's bits for others; no named entries are left; and no
// bit is set that the new file did not have. Returns 0, or an errno.
int confine(const char* from, int to);

}  // namespace pc
