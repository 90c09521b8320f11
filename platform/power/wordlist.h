// Where a screen saver's run finds its word list. It is started from anywhere (XScreenSaver
// starts its hacks from the user's home): the DOS current directory becomes the first folder
// of these that holds a WORD.DAT: the current one, $XDG_DATA_HOME/wordshow (by default
// ~/.local/share/wordshow), the installed demo list's.
#pragma once

namespace pc {

// Changes the current directory to that folder; the current one stays when none has a list.
void findwordlist();

}  // namespace pc
