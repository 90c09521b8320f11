// The web page's front-end: the machine drawn on the page's canvas, keys taken from the page's
// own events. Built only for WebAssembly (make web); the page's script (page.js) holds the
// browser's side of every call.
#pragma once
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"

namespace pc {

frontend& webdisplay();

// A key as the page hands it over, one integer a key: below 100h a code page 437 character
// (Enter, ESC and Backspace among them); 100h + scan code an extended key (the cursor keys);
// 10000h + modifier * 100h + n the function key Fn (modifier 0 none, 1 Shift, 2 Ctrl, 3 Alt).
// False for a number that is none of these.
bool pagekeystroke(int code, keystroke& k);

}  // namespace pc
