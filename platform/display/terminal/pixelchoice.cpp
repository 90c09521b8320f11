/*
 * Both functions work only on the values passed in. The multiplexer test yields the flag that the
 * automatic choice uses to rule out the image protocol.
 */
#include "platform/display/terminal/pixelchoice.h"

#include <cstring>

namespace pc {

bool insidemultiplexer(const char* tmux, const char* sty, const char* term) {
    if ((tmux != nullptr && *tmux != 0) || (sty != nullptr && *sty != 0)) return true;
    if (term == nullptr) return false;
    // Only the start is compared, so "screen-256color" counts too.
    return std::strncmp(term, "screen", 6) == 0 || std::strncmp(term, "tmux", 4) == 0;
}

pixelmode choosepixelmode(terminalpixels setting, const terminalreplies& replies, bool multiplexer) {
    switch (setting) {
    case terminalpixels::cells: return pixelmode::cells;
    case terminalpixels::sixel: return pixelmode::sixel;
    case terminalpixels::protocol: return pixelmode::protocol;
    case terminalpixels::automatic: break;
    }
    // Without a cell size placepixels has no picture to place, so even a terminal that draws
    // images gets cells.
    if (replies.cellwidth <= 0 || replies.cellheight <= 0) return pixelmode::cells;
    if (replies.imageprotocol && !multiplexer) return pixelmode::protocol;
    if (replies.sixel) return pixelmode::sixel;
    return pixelmode::cells;
}

}  // namespace pc
