// Power-on for the virtual PC: the one place that assembles the machine, its front-end and
// the recorder. A program's entry calls poweron() first and leaves through dosexit()
// (platform/dos/programend.h), so the front-end always gives the host's display back.
#pragma once

namespace pc {

// Reads the command line as machine settings first (platform/options): --help, --version, and
// a screen saver's ways of running: -s (--screensaver) ends the program with status 0 at the
// first key; --root draws into the window XSCREENSAVER_WINDOW names, else the root window, and
// --window-id ID into the X window ID, with no window of our own. In those three the DOS current
// directory becomes the folder of the word list a user keeps (wordlist.h), unless --list FILE
// names the list, or --user-list asks for the user's own. --display sets DISPLAY, --window asks
// for the window display; the other options a screen saver's hack is started with are taken
// and let be. A wrong option or window id ends the process with status 2. Then reads the
// machine settings (WORDSHOW_ADAPTER, WORDSHOW_DISPLAY, WORDSHOW_KEYS, WORDSHOW_RECORD, a
// relative place of the last taken from the folder the program was started in), fits the
// adapter, starts in its text mode, attaches the front-end and registers the page observers:
// the pacing where the front-end is watched, the front-end itself, the recorder where one is
// asked for (assemble.h). An unknown setting ends the process with status 2 and a line on
// standard error naming the accepted values. The web page's power-on (webpower.cpp) reads
// nothing: it assembles a VGA machine around the page's canvas.
void poweron(int argc = 0, char** argv = nullptr, const char* usage = "");

}  // namespace pc
