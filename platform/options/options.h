// The command line, read as the machine's settings before the program's own routines run: the
// program never sees its arguments. XScreenSaver's conventions: one dash or two, a value as the
// next argument or after "=". --help (-h) and --version are every program's. Arguments that are
// no options (a word, "-", anything after "--") are let be.
#pragma once

namespace pc {

struct option {
    const char* name;      // "root": -root and --root
    char letter;           // -s; 0 for none
    const char* argument;  // the value's name in the usage ("ID"); null for an option without one
    const char* what;      // one line for the usage; null for one taken but not offered
    bool given = false;    // set by readoptions
    const char* value = nullptr;
};

// Reads argv against the program's options. --help prints the usage (the line, then each
// option) on standard output and --version the program's name and version, each ending the
// process with 0; an answer that could not be written (a reader that has gone apart, which is
// quiet) ends it with 1 and a line on standard error. An unknown option, a value missing or
// given where none is taken: one line on standard error and status 2.
void readoptions(int argc, char** argv, const char* line, option* options, int count);

}  // namespace pc
