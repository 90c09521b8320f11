/*
 * Keeps the state of one round of questions to the terminal. ask appends the queries and starts
 * the clock, take gathers replies, wait_ms tells how much longer to hold off, and choose settles
 * the mode from what has come. A reply after that marks the phase late until rechoose looks again.
 */
#include "platform/display/terminal/answers/questions.h"

namespace pc {

void questions::ask(terminalpixels setting, bool multiplexer, long now_ms, std::string& out) {
    replies_ = terminalreplies{};
    setting_ = setting;
    multiplexer_ = multiplexer;
    phase_ = phase::idle;
    // Cells need no answers: the phase stays idle, so there is no wait and answersdue_ms gives -1.
    if (setting == terminalpixels::cells) return;
    if (!multiplexer) out += imagequery;
    out += terminalqueries;
    asked_ms_ = now_ms;
    phase_ = phase::asking;
}

void questions::take(std::string_view sequence) {
    if (!readreply(sequence, replies_)) return;
    if (phase_ == phase::chosen) phase_ = phase::late;
}

long questions::wait_ms(long now_ms) const {
    // The attributes reply ends the wait before its time is up.
    if (phase_ != phase::asking || replies_.attributes) return 0;
    long left = asked_ms_ + querywait_ms - now_ms;
    return left > 0 ? left : 0;
}

long questions::answersdue_ms() const {
    return phase_ == phase::idle ? -1 : asked_ms_ + answerwait_ms;
}

pixelmode questions::choose(const terminalsizes& sizes) {
    if (phase_ == phase::asking) phase_ = phase::chosen;
    if (replies_.cellwidth <= 0 || replies_.cellheight <= 0) {
        // Terminals that keep window reports to themselves still tell the driver.
        if (sizes.cols > 0 && sizes.rows > 0 && sizes.width >= sizes.cols &&
            sizes.height >= sizes.rows) {
            // The checks above keep both quotients at 1 or more: 640 pixels over 80 columns give
            // 8.
            replies_.cellwidth = sizes.width / sizes.cols;
            replies_.cellheight = sizes.height / sizes.rows;
        }
    }
    return choosepixelmode(setting_, replies_, multiplexer_);
}

pixelmode questions::rechoose(pixelmode current, const terminalsizes& sizes) {
    if (phase_ == phase::late) phase_ = phase::chosen;
    // A late reply can only lead away from cells; a pixel mode already in use is kept.
    if (current != pixelmode::cells) return current;
    return choose(sizes);
}

}  // namespace pc
