// Recording shown screens as one animated GIF: every frame stays on view for the time until
// the next screen was shown, as a paced machine would have held it.
#pragma once
#include <memory>
#include <string>

#include "platform/machine/pacing.h"
#include "platform/record/record.h"

namespace pc {

// A screen stays in the picture at least this long: a shown page as long as a paced machine
// holds it, a screen that waited for a key long enough to be read.
constexpr int minframetime_ms = minpagetime_ms;
constexpr int keywaitframetime_ms = 1500;

// Milliseconds on a clock that never goes back.
using millisecondclock = long (*)();
long steadymilliseconds();

// Writes to path (made anew); the picture is finished when the target is destroyed. now: when
// each screen is shown (tests pass their own).
std::unique_ptr<recordtarget> makegifrecording(const std::string& path,
                                               millisecondclock now = steadymilliseconds);

}  // namespace pc
