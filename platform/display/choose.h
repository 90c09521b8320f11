// The one place that chooses the host back-end.
#pragma once
#include "platform/machine/frontend.h"

namespace pc {

// From WORDSHOW_DISPLAY (auto, headless, terminal, window; null means auto), WORDSHOW_PIXELS
// (auto, kitty, sixel, cells: how the terminal shows graphics pages), WORDSHOW_CELLS (auto,
// half, quadrants, sextants, braille: the symbols of its cells) and the key script of
// WORDSHOW_KEYS (null: none); a setting unset or empty is auto. Returns null and writes the
// accepted values to standard error when the setting is unknown, or names the bad key when the
// script is not understood.
frontend* choosefrontend(const char* setting, const char* keys);

}  // namespace pc
