// What the terminal says of itself when asked: the answers to the start-up queries, read from
// whole sequences as the key decoder hands them out (keysink::reply). Pure: no file
// descriptors, so the tests and the fuzzer give it the bytes real terminals send.
//
//   ESC [ ? 63;1;2;3;4;6;9 c     device attributes: class 63, and 4 among the rest is sixel
//   ESC [ ? 1;0;256 S            sixel colour registers (item 1, status 0 success, value)
//   ESC [ ? 2;0;1000;1000 S      the largest sixel image the terminal draws (item 2)
//   ESC [ 4;325;480 t            text area in pixels, height then width
//   ESC [ 6;13;6 t               one cell in pixels, height then width
//   ESC _ G i=31;OK ESC \        the image protocol answered the query with id 31
#pragma once
#include <cstdint>
#include <string_view>

namespace pc {

// The image id the start-up query uses, so that its answer is known as ours.
constexpr int imagequeryid = 31;

// The queries, ready to write: the image protocol's question first, then the rest. Device
// attributes come last: every terminal answers them, and answers come in order, so its
// answer means the others have had theirs. A multiplexer takes the image question (an APC
// string) for a title and shows it: it is asked only where no multiplexer is.
extern const char imagequery[];
extern const char terminalqueries[];

struct terminalreplies {
    bool attributes = false;  // device attributes answered: nothing more is coming
    bool sixel = false;
    bool imageprotocol = false;           // the image query answered OK
    int colourregisters = 0;              // 0: not told
    int sixelwidth = 0, sixelheight = 0;  // 0: not told
    int cellwidth = 0, cellheight = 0;    // 0: not told
    int areawidth = 0, areaheight = 0;    // 0: not told
};

// Reads one whole sequence (ESC included). True when it is one of the answers above; a
// value outside reason (a zero-sized cell, a number too long) leaves the facts unchanged.
bool readreply(std::string_view sequence, terminalreplies& facts);

// What the answers mean for the graphics pages: whether they go to the terminal as images,
// and in which form, from the machine setting and what was answered.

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
