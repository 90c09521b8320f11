#pragma once

// The word list editor: a new list typed word by word replaces "WORD.DAT" whole, and
// wordhandle is left open on it at its first record.
void wordentry();
