// The start-up questions to the terminal and its answers, early and late: what to ask, how
// long the first page may wait for the answers, the first way of drawing chosen from them, and
// whether answers that came after that choice turn cells into pictures. Pure, as the key
// decoder is: the bytes to write out, the answers in (the sequences keysink::reply hands out),
// the time and the terminal's size handed in with every call.
//
// Its phases, in order:
//   idle      nothing asked (cells are forced, or ask() not yet called);
//   asking    the questions are out; the first page waits for them, at most querywait_ms or
//             until the device attributes (answered last) are in;
//   chosen    the first way of drawing is made; an answer now is late;
//   late      answers came after the choice: rechoose() may turn cells into pictures, and the
//             phase is chosen again.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/terminal/answers/replies.h"

namespace pc {

// How long the start-up questions may hold the first page, at most. Answers later than that
// (a slow link) still change cells to pictures when they come.
constexpr long querywait_ms = 100;
// How long after the questions an ESC may still be the first byte of an answer split on its
// way: until the device attributes are in, or this long when a terminal never sends them.
constexpr long answerwait_ms = 3000;

// The terminal's size as its driver tells it: cells, and pixels (0 x 0 when not told).
struct terminalsizes {
    int cols = 0, rows = 0;
    int width = 0, height = 0;
};

class questions {
public:
    // Asks at now_ms: the bytes to write are appended to out. Nothing is asked when the
    // setting forces cells; the image protocol's question is left out behind a multiplexer.
    // Everything answered before is forgotten.
    void ask(terminalpixels setting, bool multiplexer, long now_ms, std::string& out);

    // A whole sequence that is no key, as the key decoder hands it out.
    void take(std::string_view sequence);

    // Milliseconds the first choice may still wait for answers; 0 when it is to be made now
    // (the device attributes are in, the wait is over, or nothing was asked).
    long wait_ms(long now_ms) const;
    // Until when an answer split on its way may still be coming: the key decoder's
    // awaitanswers(). -1 when nothing was asked.
    long answersdue_ms() const;

    // The first way of drawing, from the setting and the answers so far. A terminal that
    // kept its cell size to itself has it worked out from the driver's sizes.
    pixelmode choose(const terminalsizes& sizes);
    // Answers came after the first choice.
    bool late() const { return phase_ == phase::late; }
    // The way of drawing after late answers: current unless it was cells and the answers now
    // give pictures.
    pixelmode rechoose(pixelmode current, const terminalsizes& sizes);

    const terminalreplies& replies() const { return replies_; }

private:
    enum class phase : std::uint8_t { idle, asking, chosen, late };

    phase phase_ = phase::idle;
    terminalpixels setting_ = terminalpixels::automatic;
    bool multiplexer_ = false;
    long asked_ms_ = 0;
    terminalreplies replies_;
};

}  // namespace pc
