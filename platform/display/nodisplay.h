// A display that cannot be had (its module missing, a window it cannot draw into): the machine
// then has no graphics hardware, and why is told on standard error when the display is stopped,
// after whatever the program itself printed.
#pragma once
#include <limits.h>

#include "platform/machine/frontend.h"

namespace pc {

class nodisplay final : public frontend {
public:
    char why[PATH_MAX + 256] = "";  // one line, ended by a line feed; empty: nothing to tell

    bool start() override { return false; }
    void stop() override;
    bool paced() const override { return false; }
    void refresh() override {}
    void pollkeys() override {}
    void waitkeys() override;  // no key can ever come
};

}  // namespace pc
