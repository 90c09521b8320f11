// Moments of the machine that others watch. The call that raises a moment only announces it;
// whoever cares (the pacing, the front-end, the recorder) was registered at power-on and is
// told in the order registered.
#pragma once

namespace pc {

enum class moment {
    pageshown,      // a graphics page was put on view (setvisualpage)
    keywait,        // the keyboard BIOS is about to wait for a key, the screen already shown
    readfromstart,  // a file is read from its first byte: a list gone through begins again
    count           // how many there are; not a moment
};

using observer = void (*)();

// Pre: at most maxobservers for one moment; a further one is ignored.
constexpr int maxobservers = 4;
void observe(moment m, observer o);
void announce(moment m);
// Nobody watches any more (resetmachine).
void forgetobservers();

}  // namespace pc
