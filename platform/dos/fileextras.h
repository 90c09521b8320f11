// What a file carries beyond its bytes, mode, owner and group: its access control list and its
// extended attributes, given to the file that is to take its place.
#pragma once

namespace pc {

// Gives the file open as to the access control list of the file at from, whole (a list of no
// named entries clears one that to got from its folder's default), then every extended
// attribute from has. The list holds the permission bits: once it is given, to's are from's,
// set-id bits apart. Where the file system keeps no lists or attributes, from has none beyond
// its mode, which is then left to the caller to give: no failure. 0, or the errno of a list or
// attribute that could not be read or given: to may then hold some of them, and its permission
// bits are still its own or from's.
int copyextras(const char* from, int to);

// Narrows the file open as to, made by this process to hold from's new contents under a name of
// its own, so that no one but its owner may do more with it than with from: the group's bits
// only where to's group is from's and from has no list (whose mask the group bits would be
// then), others' bits as from gives them, no named entries; and never wider than to was.
// 0, or an errno.
int confine(const char* from, int to);

}  // namespace pc
