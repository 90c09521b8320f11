// The terminal key decoder over arbitrary bytes. The decoder is a push parser, so how the
// bytes are split into reads must not matter: the whole input in one read and the same bytes
// one at a time, at the same moment, give the same keys. Every key given out is a PC key, and
// once the escape delay has passed nothing is left pending.
//
// Input: byte 0 bit 0 chooses UTF-8 or Latin-1, bit 1 teaches the decoder a key string made
// of the next bytes up to the first 00h, bit 2 has it await answers (nothing pending decided
// before the wait for them is over); the rest are the bytes the terminal sent.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/display/terminal/keydecoder.h"

namespace {

struct event {
    std::uint8_t ascii;
    std::uint8_t scan;
    std::uint8_t kind;  // 0 key, 1 interrupt, 2 suspend
    bool operator==(const event&) const = default;
};

class recorder : public pc::keysink {
public:
    std::vector<event> events;
    void key(pc::keystroke k) override {
        if (k.ascii == 0 && k.scan == 0) {
            std::fprintf(stderr, "key decoder: gave out a keystroke that is no key\n");
            std::abort();
        }
        events.push_back({k.ascii, k.scan, 0});
    }
    void interrupt() override { events.push_back({0, 0, 1}); }
    void suspend() override { events.push_back({0, 0, 2}); }
};

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "key decoder: %s\n", what);
        std::abort();
    }
}

constexpr long answerwait = 3000;

void checkpending(const pc::keydecoder& d, long now, long most) {
    long left = d.timeout_ms(now);
    require(left == -1 || (left >= 0 && left <= most), "a pending escape outside the delay");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool utf8 = data[0] & 1;
    std::size_t at = 1;
    std::string_view taught;
    if (data[0] & 2) {
        const std::uint8_t* end =
            static_cast<const std::uint8_t*>(std::memchr(data + at, 0, size - at));
        std::size_t length = end != nullptr ? std::size_t(end - (data + at)) : size - at;
        taught = std::string_view(reinterpret_cast<const char*>(data + at), length);
        at += length + (end != nullptr ? 1 : 0);
    }
    const std::uint8_t* bytes = data + at;
    const std::size_t count = size - at;
    constexpr pc::keystroke taughtkey{0, 0x44};  // F10
    constexpr long now = 1000;
    const bool awaiting = data[0] & 4;
    const long most = awaiting ? answerwait : pc::escapedelay_ms;
    const long later = now + most;

    pc::keydecoder whole(utf8), bytewise(utf8);
    whole.learn(taught, taughtkey);
    bytewise.learn(taught, taughtkey);
    if (awaiting) {
        whole.awaitanswers(later);
        bytewise.awaitanswers(later);
    }
    recorder a, b;

    whole.feed(bytes, count, now, a);
    checkpending(whole, now, most);
    for (std::size_t i = 0; i < count; ++i) {
        bytewise.feed(bytes + i, 1, now, b);
        checkpending(bytewise, now, most);
    }
    require(a.events == b.events, "the keys depend on how the bytes were split into reads");

    whole.expire(later, a);
    bytewise.feed(nullptr, 0, later, b);
    require(whole.timeout_ms(later) == -1 && bytewise.timeout_ms(later) == -1,
            "an escape still pending after the delay");
    require(a.events == b.events, "expiring and an empty read at the same moment differ");
    return 0;
}
