// The journal of a rewrite in place: the whole new contents of a file, kept beside it under a
// name that ties them to it, ".NAME.<inode>.<length>.<check>", until the file holds them. A
// journal is made whole and flushed before it gets that name, so a journal found by name whose
// length and contents agree with its name is complete, and was made by this program.
#pragma once
#include <climits>
#include <cstdint>

#include <sys/types.h>

namespace pc {

// The journal's path for new contents of length size and check hash, for the file named file
// in folder dir. 0, or ENAMETOOLONG.
int journalname(char (&name)[PATH_MAX], const char* dir, const char* file, ino_t inode, off_t size,
                std::uint32_t hash);

// The check of fd's contents from offset 0 (FNV-1a over every byte), and their length.
// 0, or an errno.
int contenthash(int fd, std::uint32_t& hash, off_t& size);

// The first size bytes of from over to, to cut at that length and flushed. The new length is
// reserved first, so a full disk stops the rewrite before it changes a byte; touched tells
// whether any byte of to was written. 0, or an errno.
int rewrite(int from, int to, off_t size, bool& touched);

// Copies a journal left by an interrupted rewrite over the file at the host path (links
// followed), and removes it. Quietly nothing when there is none, or it does not check.
void finishinterrupted(const char* path);

}  // namespace pc
