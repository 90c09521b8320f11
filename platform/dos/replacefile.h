// A file replaced whole, over DOS handles: at every moment, also when the process is killed or
// the machine stops, what is read under the file's name is its old contents or the whole new
// ones, and the file stays the user's file: its mode, owner, group, access control list and
// extended attributes, and no one's rights to it widened at any moment.
//
// - The name is followed through symbolic links to the file they name (which need not exist
//   yet). The new contents are written beside that file, in its folder; the links stay links.
// - The new contents go into a file of their own: unnamed (O_TMPFILE) where the file system
//   has such files, so that nothing at all can be left behind; elsewhere under a unique hidden
//   name that tells who made it (".NAME.new-...", tempfiles.h), which every controlled way out
//   removes (programend.h), and which the next replacement beside it removes once its maker
//   is gone (killed outright, or the machine stopped).
// - Finishing flushes the new file to disk, then
//   (a) usually: gives it the old file's owner and group, access control list (which holds
//       the permission bits), extended attributes and mode, links it in under a unique hidden
//       name, renames that over the target and flushes the folder. One rename: the old file
//       or the new one, never anything between.
//   (b) where a rename would make it another file, because the target has more than one hard
//       link or its owner, group, access control list or an extended attribute cannot be given
//       by this process: gives the new file what it can of the target's owner and group and
//       narrows its rights to no more than the target's (its owner apart), links it in as a
//       journal named after the target (".NAME.<inode>.<size>.<hash>"), flushes the folder,
//       reserves the new length, rewrites the target in place, flushes it and removes the
//       journal (journal.h). A crash during the rewrite leaves the whole journal beside the
//       target; the next open of the target by name (dos_open, startreplacing) copies the
//       journal over the target before anything is read, so the reader sees the old list or
//       the new one.
// - Only files made here are ever removed: the unique names made here, the ones made by a
//   program that is gone, and a journal whose name, inode, length and contents all agree.
// The ending signals are held back from the link-in to the folder's flush, so no controlled
// exit can leave a name half-way.
#pragma once

namespace pc {

// Cleared by tests to take the way of file systems without unnamed files.
extern bool unnamedtemps;

// Follows name to the file it stands for and checks, before anything is typed, that the file
// may be replaced (a regular file with write permission that opens for writing, or none yet)
// and that its folder takes a new file. A journal left there by an interrupted rewrite is
// finished first, and the new files there of makers that are gone are removed. The new
// file's DOS handle, open for reading and writing at offset 0, or -1 with doserror set. One
// replacement at a time.
int startreplacing(const char* name);

// Pre: handle from startreplacing, holding the whole new contents. Puts them under the name as
// described above. The handle is closed either way. 0; or -1 with doserror set and the target
// as it was (read-only by now, full disk, gone folder).
int finishreplacing(int handle);

// Gives the replacement up: the handle closed if still open, the new file gone.
void abandonreplacing(int handle);

}  // namespace pc
