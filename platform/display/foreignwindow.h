// The picture in another program's X window, from the window's module (a screen saver's run).
#pragma once
#include "platform/machine/frontend.h"

namespace pc {

// The display that draws into window (0: the root window of DISPLAY's screen), with the frame
// rate in a corner of the picture when showfps. Always a
// front-end: when the module cannot be loaded, or was built without X11, one whose start fails
// and whose stop tells why on standard error.
frontend* foreignwindow(unsigned long window, bool showfps);

}  // namespace pc
