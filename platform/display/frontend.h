// A front-end shows the virtual PC and feeds it keys. It never calls the system's code; the
// services call it at a few fixed moments.
#pragma once

namespace pc {

class frontend {
public:
    virtual ~frontend() = default;

    // Take the host's display (terminal modes, a window). False: this machine cannot be shown
    // here, which the graphics layer reports as missing graphics hardware.
    virtual bool start() = 0;
    // Give the host's display back exactly as it was found. Harmless when not started.
    virtual void stop() = 0;

    // The machine's screen changed: text cells (textrowdirty) or, in graphics mode, the
    // visual page (pagedirty). Show what changed.
    virtual void refresh() = 0;

    // Move keys the host has already delivered into the machine's keyboard buffer, without
    // waiting.
    virtual void pollkeys() = 0;
    // Block, costing no CPU, until the keyboard buffer holds at least one key. A front-end
    // that has no more keys to give (headless with its list used up) ends the program.
    virtual void waitkeys() = 0;
};

// The one place that chooses the host back-end, from WORDSHOW_DISPLAY (auto, headless,
// terminal, window; null means auto) and the key script of WORDSHOW_KEYS (null: none).
// Returns null and writes the accepted values to standard error when the setting is unknown,
// or names the bad key when the script is not understood.
frontend* choosefrontend(const char* setting, const char* keys);

}  // namespace pc
