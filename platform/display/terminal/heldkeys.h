// Keys typed while the terminal shows the request to enlarge it instead of the machine's
// screen. They are kept, in order, until the screen is on view again, so that nothing is
// acted upon unseen (an ESC typed at a hidden prompt would end the entry of a word list).
// Beyond the capacity further keys are dropped, as the PC's own keyboard buffer drops them.
#pragma once
#include <cstddef>

#include "platform/machine/machine.h"

namespace pc {

constexpr std::size_t heldkeycapacity = 16;

class heldkeys {
public:
    void hold(keystroke k);
    // Hands every held key to deliver, oldest first; afterwards none is held.
    void release(void (*deliver)(keystroke));
    std::size_t count() const { return count_; }

private:
    keystroke keys_[heldkeycapacity];
    std::size_t count_ = 0;
};

}  // namespace pc
