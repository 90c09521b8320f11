// The built program held in its word list editor, for what happens beside or to a program in
// the middle of a save: its keys run out in the middle of a word, and the line saying so waits
// on a standard error already full, which nobody reads.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace robust {

struct heldeditor {
    pid_t pid = -1;
    int errfd = -1;  // the reading end of its standard error; the caller closes it
};

// Starts wordshow on the headless display in dir, typing into the editor until it is held
// there. pid -1 when it could not be started.
heldeditor startheld(const std::string& dir);

// The process is blocked writing to its standard error (system call 1, write, on handle 2).
bool writingstderr(pid_t pid);

// Polls done every 10 ms for up to 30 s; its last answer.
bool eventually(const std::function<bool()>& done);

}  // namespace robust
