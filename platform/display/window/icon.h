// The program's icon on its window, for the desktop's task bar, window list and switcher: the
// build draws it from the show's own picture and keeps it with the program's other files, in
// the icon theme's folders (share/icons/hicolor beside the program's own folder, in the build
// tree as installed).
#pragma once
#include <SDL.h>

namespace pc {

// Gives window the icon; a window without it when the icon's file is missing or unreadable.
void seticon(SDL_Window* window);

}  // namespace pc
