#include "platform/power/power.h"

#include <limits.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/choose.h"
#include "platform/display/foreignwindow.h"
#include "platform/dos/linkpath.h"
#include "platform/dos/programend.h"
#include "platform/machine/frontend.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/options/environment.h"
#include "platform/options/options.h"
#include "platform/power/assemble.h"
#include "platform/power/wordlist.h"
#include "platform/record/record.h"

namespace pc {

namespace {

[[noreturn]] void badsetting(const char* name, const char* value, const char* accepted) {
    std::fprintf(stderr, "%s: unknown value \"%s\"; accepted values: %s\n", name, value, accepted);
    std::exit(2);
}

// The machine's options: a screen saver's ways of running, and where the word list is. The
// rest are those every XScreenSaver hack is started with: taken, and honoured where they mean
// something here.
enum {
    screensaver,
    root,
    windowid,
    list,
    userlist,
    fps,
    xdisplay,
    ownwindow,
    nofps,
    install,
    noinstall,
    visual,
    mono,
    pair,
    optioncount
};
option machineoptions[optioncount] = {
    {"screensaver", 's', nullptr, "end at the first key, with status 0"},
    {"root", 0, nullptr, "draw into $XSCREENSAVER_WINDOW, else the root window"},
    {"window-id", 0, "ID", "draw into the X window ID (decimal or 0x hex)"},
    {"list", 'l', "FILE", "show the word list FILE (the editor saves to it)"},
    {"user-list", 0, nullptr, "show the list in ~/.local/share/wordshow, else the demo list"},
    {"fps", 0, nullptr, "show the frame rate (--root and --window-id)"},
    {"display", 0, "DISPLAY", "the X display to draw on, for $DISPLAY"},
    {"window", 0, nullptr, "a window of its own (the default on a desktop)"},
    {"no-fps", 0, nullptr, nullptr},
    {"install", 0, nullptr, nullptr},
    {"noinstall", 0, nullptr, nullptr},
    {"visual", 0, "VISUAL", nullptr},
    {"mono", 0, nullptr, nullptr},
    {"pair", 0, nullptr, nullptr},
};

// An X window id as decimal or 0x hex, whole, digits only and within the 32 bits an X id has;
// 0 when it is not one.
unsigned long xwindow(const char* text) {
    if (text == nullptr || *text < '0' || *text > '9') return 0;
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text + (hex ? 2 : 0);
    // strtoul would take blanks and a sign after the 0x as well.
    if (!(hex ? std::isxdigit(static_cast<unsigned char>(*digits))
              : std::isdigit(static_cast<unsigned char>(*digits))))
        return 0;
    char* end = nullptr;
    errno = 0;
    const unsigned long long id = std::strtoull(digits, &end, hex ? 16 : 10);
    return errno == 0 && *end == 0 && id <= 0xFFFFFFFFull ? static_cast<unsigned long>(id) : 0;
}

[[noreturn]] void badwindow(const char* from, const char* value) {
    std::fprintf(stderr, "%s: %s: not an X window id: \"%s\"\n", program_invocation_short_name,
                 from, value);
    std::exit(2);
}

[[noreturn]] void badlist(const char* value) {
    std::fprintf(stderr, "%s: --list: the name is too long: \"%s\"\n",
                 program_invocation_short_name, value);
    std::exit(2);
}

// The other program's window the picture goes into, when one is asked for; 0 for the root.
bool foreignasked(unsigned long& window) {
    window = 0;
    if (machineoptions[windowid].given) {
        window = xwindow(machineoptions[windowid].value);
        if (window == 0) badwindow("--window-id", machineoptions[windowid].value);
        return true;
    }
    if (!machineoptions[root].given) return false;
    if (const char* named = envsetting("XSCREENSAVER_WINDOW")) {
        window = xwindow(named);
        if (window == 0) badwindow("XSCREENSAVER_WINDOW", named);
    }
    return true;
}

void endatkey() { dosexit(0); }

// Where a recording goes; null for none. A run that moves to its list's folder takes a
// relative place from the folder the program was started in first.
char recordingplace[PATH_MAX];
const char* recordingasked(bool moving) {
    const char* asked = envsetting("WORDSHOW_RECORD");
    if (!moving || asked == nullptr || asked[0] == '/') return asked;
    return wholepath(asked, recordingplace) ? recordingplace : asked;
}
// This run's, for the recorder the machine is assembled with.
const char* recording = nullptr;

}  // namespace

void poweron(int argc, char** argv, const char* usage) {
    if (argv != nullptr) readoptions(argc, argv, usage, machineoptions, optioncount);
    if (machineoptions[xdisplay].given) ::setenv("DISPLAY", machineoptions[xdisplay].value, 1);
    unsigned long window = 0;
    const bool foreign = foreignasked(window);
    const bool search = foreign || machineoptions[screensaver].given;
    recording =
        recordingasked(!machineoptions[list].given && (machineoptions[userlist].given || search));
    // A screen saver's run reads its list from where a user keeps one, and writes nothing: no
    // key reaches the program (the first ends it, and another program's window gives none), so
    // the editor is never opened. A list named on the command line is that list.
    if (machineoptions[list].given) {
        if (!givenwordlist(machineoptions[list].value)) badlist(machineoptions[list].value);
    } else if (machineoptions[userlist].given) {
        userwordlist();
    } else if (search) {
        findwordlist();
    }
    if (machineoptions[screensaver].given) endatfirstkey(endatkey);

    const char* adaptername = envsetting("WORDSHOW_ADAPTER");
    const adapterinfo* fitted = findadapter(adaptername != nullptr ? adaptername : "vga");
    if (fitted == nullptr) {
        char names[128] = "";
        for (const adapterinfo& a : adapters) {
            if (names[0] != 0) std::strncat(names, ", ", sizeof names - std::strlen(names) - 1);
            std::strncat(names, a.name, sizeof names - std::strlen(names) - 1);
        }
        badsetting("WORDSHOW_ADAPTER", adaptername, names);
    }
    const char* displayasked = envsetting("WORDSHOW_DISPLAY");
    if (displayasked == nullptr && machineoptions[ownwindow].given) displayasked = "window";
    frontend* display =
        foreign ? foreignwindow(window, machineoptions[fps].given && !machineoptions[nofps].given)
                : choosefrontend(displayasked, envsetting("WORDSHOW_KEYS"));
    if (display == nullptr) std::exit(2);

    if (recording != nullptr) {
        if (const char* problem = recordingproblem(recording)) {
            std::fprintf(stderr, "WORDSHOW_RECORD: cannot record to \"%s\": %s\n",
                         envsetting("WORDSHOW_RECORD"), problem);
            std::exit(2);
        }
    }
    assemble(fitted->kind, *display, [] { startrecording(recording); });
}

}  // namespace pc
