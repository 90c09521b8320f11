// oddword: prints one of its entries, chosen by the clock. Arguments are not looked at.
#include <csignal>

#include "oddword/printer.h"

int main() {
    // A reader that goes away early must not end the run by a signal: the status is always 0.
    std::signal(SIGPIPE, SIG_IGN);
    writeentry(chooseentry());
    return 0;
}
