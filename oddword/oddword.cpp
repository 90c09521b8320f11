// oddword: prints one of its entries, chosen by the clock. The platform answers --help and
// --version; the program never looks at its arguments.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "oddword/printer.h"
#include "platform/options/options.h"

int main(int argc, char** argv) {
    pc::readoptions(
        argc, argv,
        "Prints a dictionary entry for a word that ought to exist, chosen by the clock.", nullptr,
        0);
    // A reader that goes away early has taken what it wanted: that end is quiet and by no
    // signal. Any other write failure (a full disk, no standard output) is an entry not given.
    std::signal(SIGPIPE, SIG_IGN);
    const int failed = writeentry(chooseentry());
    if (failed == 0 || failed == EPIPE) return 0;
    std::fprintf(stderr, "oddword: the entry could not be written: %s\n", std::strerror(failed));
    return 1;
}
