// The headless front-end: shows nothing and types the keys of a script (WORDSHOW_KEYS), so
// tests and automation can drive a program to its end without a screen.
#pragma once
#include <optional>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"

namespace pc {

class headless : public frontend {
public:
    // The script: key names separated by blanks (see keybyname), and the token Wait, which
    // answers one poll with no key. False, with a line on standard error naming the bad token,
    // when a name is unknown; the script is then empty.
    bool setkeys(const char* list);

    bool start() override { return true; }
    void stop() override {}
    bool paced() const override { return false; }  // nobody watches
    void refresh() override {}
    // One key per poll, only when the buffer is empty; a Wait is used up by one poll.
    void pollkeys() override;
    // Skips Waits. With the script used up, says so on standard error and ends with status 3.
    void waitkeys() override;

private:
    std::vector<std::optional<keystroke>> script;  // nullopt stands for Wait
    std::size_t next = 0;
};

}  // namespace pc
