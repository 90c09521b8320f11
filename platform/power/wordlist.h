// Where the word list comes from when the command line says where to look. A screen saver's
// run is started from anywhere (XScreenSaver starts its hacks from the user's home), and a
// desktop's menu starts the program in the user's home as well.
#pragma once

namespace pc {

// A screen saver's run: the DOS current directory becomes the first folder of these that holds
// a WORD.DAT: the current one, $XDG_DATA_HOME/wordshow (by default ~/.local/share/wordshow),
// the installed demo list's. The current one stays when none has a list.
void findwordlist();

// The user's own list: the DOS current directory becomes $XDG_DATA_HOME/wordshow (by default
// ~/.local/share/wordshow), made when it is missing; while it holds no WORD.DAT the installed
// demo list is read in its place, and the editor saves the user's list there. Where no such
// folder can be had, as findwordlist.
void userwordlist();

// A list file named on the command line, from the folder the program was started in: the DOS
// name WORD.DAT stands for it, for the show and the editor alike. False when it does not fit.
bool givenwordlist(const char* file);

}  // namespace pc
