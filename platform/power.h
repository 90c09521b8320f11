// Power-on and program end for the virtual PC. A program's entry calls poweron() first and
// leaves through dosexit(), so the front-end always gives the host's display back.
#pragma once

namespace pc {

// Reads the machine settings (WORDSHOW_ADAPTER, WORDSHOW_DISPLAY, WORDSHOW_KEYS,
// WORDSHOW_RECORD), fits the adapter, starts in its text mode and attaches the front-end.
// An unknown setting ends the process with status 2 and a line on standard error naming the
// accepted values; so does a WORDSHOW_RECORD that cannot be written, with a line saying why.
void poweron();

// DOS program end (21h/4Ch): stops the front-end, flushes standard output, exits with status.
[[noreturn]] void dosexit(int status);

}  // namespace pc
