// Whether graphics pages go to the terminal as images, and in which form: from the machine
// setting and what the terminal answered at start-up.
#pragma once
#include <cstdint>

#include "platform/display/terminal/replies.h"

namespace pc {

// The setting: automatic (the image protocol, else sixel, else cells), or one way forced.
enum class terminalpixels : std::uint8_t { automatic, protocol, sixel, cells };

enum class pixelmode : std::uint8_t { cells, sixel, protocol };

// A multiplexer (tmux, screen) between the program and the terminal: TMUX or STY set, or a
// TERM of the screen or tmux families.
bool insidemultiplexer(const char* tmux, const char* sty, const char* term);

// Automatic: images only where the terminal said it draws them and told its cell size in
// pixels. Inside a multiplexer the answers are the multiplexer's own, and only sixel is
// taken from them: a multiplexer that claims sixel draws it itself, while image-protocol
// commands would need passthrough, which is off by default, so cells are safer there.
// Forced: that way, whatever was answered.
pixelmode choosepixelmode(terminalpixels setting, const terminalreplies& replies, bool multiplexer);

}  // namespace pc
