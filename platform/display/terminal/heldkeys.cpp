/*
 * A fixed array filled from the front: hold appends while there is room, release empties it.
 */
#include "platform/display/terminal/heldkeys.h"

namespace pc {

void heldkeys::hold(keystroke k) {
    if (count_ < heldkeycapacity) keys_[count_++] = k;
}

void heldkeys::release(void (*deliver)(keystroke)) {
    std::size_t n = count_;
    count_ = 0;
    for (std::size_t i = 0; i < n; ++i) deliver(keys_[i]);
}

}  // namespace pc
