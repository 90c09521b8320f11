/*
 * Plays a list of keys into the machine's keyboard buffer. setkeys turns the text into entries,
 * and pollkeys and waitkeys use them up through one shared position that only setkeys moves back.
 * A poll spends a Wait entry by giving no key, while a blocking wait passes over it to the next
 * real key.
 */
#include "platform/display/headless.h"

#include <cstdio>
#include <string_view>

#include "platform/dos/programend.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keytable.h"

namespace pc {

namespace {
bool isblank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

bool headless::setkeys(const char* list) {
    script.clear();
    next = 0;
    if (list == nullptr) return true;
    std::string_view rest(list);
    while (!rest.empty()) {
        std::size_t start = 0;
        while (start < rest.size() && isblank(rest[start])) ++start;
        std::size_t end = start;
        while (end < rest.size() && !isblank(rest[end])) ++end;
        const std::string_view token = rest.substr(start, end - start);
        rest.remove_prefix(end);
        // Only blanks were left after the last name.
        if (token.empty()) break;
        if (sameletters(token, "Wait")) {
            script.emplace_back(std::nullopt);
            continue;
        }
        const std::optional<keystroke> k = keybyname(token);
        if (!k) {
            std::fprintf(stderr, "WORDSHOW_KEYS: unknown key name \"%.*s\"\n", int(token.size()),
                         token.data());
            // Drops the keys already accepted, so a bad list never plays in part.
            script.clear();
            return false;
        }
        script.emplace_back(*k);
    }
    return true;
}

void headless::pollkeys() {
    // While a key is still unread the script stands still, so such polls use up no Wait.
    if (!machine().keybuffer.empty() || next == script.size()) return;
    const std::optional<keystroke>& k = script[next++];
    if (k) pushkey(*k);
}

void headless::waitkeys() {
    while (next < script.size() && !script[next]) ++next;
    if (next == script.size()) {
        std::fprintf(stderr,
                     "headless: the program is waiting for a key and WORDSHOW_KEYS is used up\n");
        // This must not return, since next is already past the last entry.
        dosexit(3);
    }
    pushkey(*script[next++]);
}

}  // namespace pc
