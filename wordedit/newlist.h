// The new word list is written to a file of its own beside "WORD.DAT" (beside the file it
// names, when it is a symbolic link) and takes the old list's place only once it is complete
// and on disk, so that what is read as "WORD.DAT" is at every moment, through a kill or a
// crash, either the old list or the whole new one. The file stays the user's: same mode, owner,
// group, access control list and extended attributes, no one's rights widened on the way, the
// same file under every hard link, a link still a link. How: replacefile.h.
// Nothing is left behind on any controlled way out, and no file of the user's is removed.
#pragma once

#include "wordfile/wordfile.h"

// Pre: no word file open. Fails, without touching "WORD.DAT", when the file it names is
// read-only, refuses to be opened for writing, is not a file, or its folder takes no new file:
// all known before any screen of the editor. On success the new list's file is open in
// wordhandle. 0, or the DOS error code of the failure.
int startnewlist();

// One word record: the word field, then the shadow and foreground colour fields, three writes
// in that order. 0, or a DOS error code (a short write counts as a full disk).
int addrecord(const char word[wordfieldsize], const char shadow[colorfieldsize],
              const char foreground[colorfieldsize]);

// The end-of-file byte, then the new list in the old one's place. wordhandle is -1 afterwards.
// 0, or a DOS error code, with "WORD.DAT" as it was.
int finishnewlist();

// Gives the new list up: closed if still open, and its file gone. wordhandle is -1 afterwards.
void dropnewlist();
