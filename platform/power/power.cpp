#include "platform/power/power.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/choose.h"
#include "platform/machine/console.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"
#include "platform/dos/programend.h"
#include "platform/record/record.h"

namespace pc {

namespace {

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
    attachfrontend(display);
    if (const char* recording = setting("WORDSHOW_RECORD")) {
        if (const char* problem = recordingproblem(recording)) {
            std::fprintf(stderr, "WORDSHOW_RECORD: cannot record to \"%s\": %s\n", recording, problem);
            std::exit(2);
        }
    }
    // A shown page is held first, then put on the screen, then recorded as it was seen.
    if (display->paced()) pacewatchedshow();
    observe(moment::pageshown, refreshfrontend);
    startrecording(setting("WORDSHOW_RECORD"));
    std::atexit(stopfrontend);
    // A machine that cannot be shown has no graphics hardware to offer.
    if (!display->start()) machine().fitted = adapter::none;
    console_start();
    display->refresh();
}

}  // namespace pc
