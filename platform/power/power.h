// Power-on for the virtual PC: the one place that assembles the machine, its front-end and
// the recorder. A program's entry calls poweron() first and leaves through dosexit()
// (platform/machine/programend.h), so the front-end always gives the host's display back.
#pragma once

namespace pc {

// Reads the machine settings (WORDSHOW_ADAPTER, WORDSHOW_DISPLAY, WORDSHOW_KEYS,
// WORDSHOW_RECORD), fits the adapter, starts in its text mode, attaches the front-end and
// registers the page observers: the pacing where the front-end is watched, the front-end
// itself, the recorder where one is asked for. An unknown setting ends the process with
// status 2 and a line on standard error naming the accepted values.
void poweron();

}  // namespace pc
