// Power-on from the machine settings, and program end.
#include "platform/power.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/display/frontend.h"
#include "platform/display/headless.h"
#include "platform/dosfile.h"
#include "platform/machine.h"
#include "platform/record.h"

namespace pc {

namespace {

// The display is let go before it is stopped, so an exit during its stop (a host library
// ending the process) does not stop it a second time.
void stopdisplay() {
    frontend* display = machine().display;
    machine().display = nullptr;
    if (display != nullptr) display->stop();
}

const char* setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? value : nullptr;
}

[[noreturn]] void badsetting(const char* name, const char* value, const char* accepted) {
    std::fprintf(stderr, "%s: unknown value \"%s\"; accepted values: %s\n", name, value, accepted);
    std::exit(2);
}

}  // namespace

void poweron() {
    const char* adaptername = setting("WORDSHOW_ADAPTER");
    const adapterinfo* fitted = findadapter(adaptername != nullptr ? adaptername : "vga");
    if (fitted == nullptr) {
        char names[128] = "";
        for (const adapterinfo& a : adapters) {
            if (names[0] != 0) std::strncat(names, ", ", sizeof names - std::strlen(names) - 1);
            std::strncat(names, a.name, sizeof names - std::strlen(names) - 1);
        }
        badsetting("WORDSHOW_ADAPTER", adaptername, names);
    }
    frontend* display = choosefrontend(setting("WORDSHOW_DISPLAY"), std::getenv("WORDSHOW_KEYS"));
    if (display == nullptr) std::exit(2);

    resetmachine(fitted->kind);
    machinestate& m = machine();
    m.recordto = setting("WORDSHOW_RECORD");
    if (m.recordto != nullptr) {
        if (int problem = recordingproblem(m.recordto)) {
            std::fprintf(stderr, "WORDSHOW_RECORD: cannot record to \"%s\": %s\n", m.recordto,
                         std::strerror(problem));
            std::exit(2);
        }
    }
    m.display = display;
    m.paced = dynamic_cast<headless*>(display) == nullptr;
    std::atexit(stopdisplay);
    // A machine that cannot be shown has no graphics hardware to offer.
    if (!display->start()) m.fitted = adapter::none;
    console_start();
    display->refresh();
}

void dosexit(int status) {
    dos_closeall();
    stopdisplay();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace pc
