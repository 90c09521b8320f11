// How a display whose desktop connection broke ends the program, for the window and for a
// foreign window alike: with status 1 and one line on standard error, after whatever the
// program itself printed.
#pragma once

namespace pc {

// Tells line (one line, ended by a line feed) and ends the program: its files as ESC would
// leave them (dosexit), or at once when the display is already being given back (ending), as
// the program is then already ending and only its status remains to be given.
[[noreturn]] void enddesktopgone(const char* line, bool ending);

}  // namespace pc
