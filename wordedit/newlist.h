// The new word list is written to a file of its own beside "WORD.DAT" and moved over it only
// once it is complete and on disk, so "WORD.DAT" is at every moment either the old list or the
// whole new one. Nothing ever reads the new list's file under its own name.
#pragma once

#include "wordfile/wordfile.h"

constexpr const char* newlistname = "WORD.$$$";

// Pre: no word file open. Fails, without touching "WORD.DAT", when that file is read-only or
// refuses to be opened for writing, or when the directory takes no new file. On success the
// new list's file is open in wordhandle. 0, or the DOS error code of the failure.
int startnewlist();

// One word record: the word field, then the shadow and foreground colour fields, three writes
// in that order. 0, or a DOS error code (a short write counts as a full disk).
int addrecord(const char word[wordfieldsize], const char shadow[colorfieldsize],
              const char foreground[colorfieldsize]);

// The end-of-file byte, flushed to disk, closed and moved over "WORD.DAT". 0, or a DOS error
// code, with "WORD.DAT" untouched.
int finishnewlist();

// Gives the new list up: closed if still open, and deleted. wordhandle is -1 afterwards.
void dropnewlist();
