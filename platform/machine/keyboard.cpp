// Keyboard BIOS and the DOS key-waiting test over the machine's keyboard buffer.
#include "platform/machine/keyboard.h"

#include <cstdio>
#include <cstdlib>

#include "platform/machine/frontend.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"

namespace pc {

namespace {
void (*firstkeyend)() = nullptr;

void endifkey() {
    if (firstkeyend != nullptr && !machine().keybuffer.empty()) firstkeyend();
}
}  // namespace

void endatfirstkey(void (*end)()) { firstkeyend = end; }

std::uint16_t bios_readkey() {
    machinestate& m = machine();
    if (m.keybuffer.empty()) {
        frontend* display = attachedfrontend();
        if (display == nullptr) {
            // Nobody can ever type a key: a test or a program that forgot its front-end.
            std::fprintf(
                stderr, "keyboard: waiting for a key with no display attached and none buffered\n");
            std::abort();
        }
        display->refresh();
        announce(moment::keywait);
        display->waitkeys();
        if (m.keybuffer.empty()) {
            std::fprintf(stderr, "keyboard: the display returned from waiting without a key\n");
            std::abort();
        }
    }
    endifkey();
    const keystroke k = m.keybuffer.front();
    m.keybuffer.pop_front();
    return std::uint16_t(k.scan << 8 | k.ascii);
}

// A show that has nothing new to show waits here, at no cost, for the key that ends its
// stillness, rather than drawing the same screen over and over.
bool dos_keywaiting() {
    machinestate& m = machine();
    frontend* display = attachedfrontend();
    if (display == nullptr) return !m.keybuffer.empty();
    display->pollkeys();
    if (m.keybuffer.empty() && showisstill()) {
        display->refresh();
        display->waitkeys();
    }
    endifkey();
    return !m.keybuffer.empty();
}

namespace {
bool ringing = false;  // the bell has rung for the keys lost since the buffer last took one
}

bool pushkey(keystroke k) {
    machinestate& m = machine();
    if (m.keybuffer.size() >= keybufferkeys) {
        if (!ringing && attachedfrontend() != nullptr) attachedfrontend()->bell();
        ringing = true;
        return false;
    }
    ringing = false;
    m.keybuffer.push_back(k);
    return true;
}

}  // namespace pc
