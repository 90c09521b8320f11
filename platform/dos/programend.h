// DOS program end (21h/4Ch). Every way a program leaves goes through here, so the open files
// are closed and the front-end gives the host's display back exactly once.
#pragma once

namespace pc {

// Closes the files the program left open, removes the files it made and must not leave behind
// (see removeatend), stops the front-end, flushes standard output and exits with status.
[[noreturn]] void dosexit(int status);

// The front-end is let go before it is stopped, so an exit during its stop (a host library
// ending the process) does not stop it a second time. Registered with atexit at power-on.
void stopfrontend();

// A file the program has just made under its own unique name and must not leave behind: its
// path is removed at every controlled way out (dosexit, exit, the ending signals on every
// display) until keepatend lets it go. The first registration hands the ending signals that
// no front-end handles, and the user has not ignored, to endbysignal. Pre: the path is
// shorter than PATH_MAX. The slot, or -1 when all slots are taken (then nobody removes it).
int removeatend(const char* path);
void keepatend(int slot);
// Removes every registered file. Async-signal-safe: for the signal handlers that end the program.
void removeleftfiles();

// How an ending signal ends the program, from its handler: the registered files removed, then
// SIGINT as status 130 (as the Ctrl-C key ends it), any other by the signal itself once the
// handler returns. Async-signal-safe.
void endbysignal(int sig);

// The ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) held back across a few system calls
// that must happen together, such as making a file and registering it; then the mask as it
// was before. Not nested.
void holdendingsignals();
void releaseendingsignals();

}  // namespace pc
