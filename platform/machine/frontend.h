// A front-end shows the virtual PC and feeds it keys. The machine owns this interface: a
// front-end is handed to it at power-on, and the services call it at a few fixed moments. A
// front-end never calls the system's code.
#pragma once
#include <cerrno>
#include <ctime>

namespace pc {

class frontend {
public:
    virtual ~frontend() = default;

    // Take the host's display (terminal modes, a window). False: this machine cannot be shown
    // here, which the graphics layer reports as missing graphics hardware.
    virtual bool start() = 0;
    // Give the host's display back exactly as it was found. Harmless when not started.
    virtual void stop() = 0;

    // Whether a person watches: each shown page is then held for minpagetime_ms, as the PC's
    // drawing speed held it. A display nobody watches runs as fast as it can.
    virtual bool paced() const = 0;

    // The machine's screen changed: text cells (textrowdirty) or, in graphics mode, the
    // visual page (pagedirty). Show what changed.
    virtual void refresh() = 0;

    // Move keys the host has already delivered into the machine's keyboard buffer, without
    // waiting.
    virtual void pollkeys() = 0;
    // Block, costing no CPU, until the keyboard buffer holds at least one key. A front-end
    // that has no more keys to give (headless with its list used up) ends the program.
    virtual void waitkeys() = 0;

    // Wait this long, costing no CPU (a paced page held on view). A front-end with keys of
    // its own keeps taking them in meanwhile, as the PC's keyboard interrupt went on while a
    // program waited: a long paste is read as it comes, not only when the program looks.
    virtual void hold(int ms) {
        timespec rest{ms / 1000, (ms % 1000) * 1000000L};
        while (ms > 0 && nanosleep(&rest, &rest) != 0 && errno == EINTR) {}
    }

    // A key was lost to the full keyboard buffer: the short beep of the PC's speaker, where
    // the host has one.
    virtual void bell() {}
};

// The front-end the machine is shown on; null when none is attached (resetmachine detaches).
void attachfrontend(frontend* display);
frontend* attachedfrontend();

// Show what changed on the attached front-end, if any: the page observer that puts a shown
// page on the screen.
void refreshfrontend();

}  // namespace pc
