// DOS program end (21h/4Ch). Every way a program leaves goes through here, so the open files
// are closed and the front-end gives the host's display back exactly once.
#pragma once

namespace pc {

// Closes the files the program left open, stops the front-end, flushes standard output and
// exits with status.
[[noreturn]] void dosexit(int status);

// The front-end is let go before it is stopped, so an exit during its stop (a host library
// ending the process) does not stop it a second time. Registered with atexit at power-on.
void stopfrontend();

}  // namespace pc
