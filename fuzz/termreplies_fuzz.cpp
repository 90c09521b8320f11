// The terminal's answers over arbitrary bytes, through the key decoder as the front-end reads
// them. However the bytes are split into reads, the same keys and the same facts come out;
// every sequence handed out as an answer is whole (ESC first, no longer than maxreply); and
// whatever is read, the facts stay within what a terminal could mean.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/display/terminal/answers/replies.h"
#include "platform/display/terminal/keydecoder.h"

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "terminal answers: %s\n", what);
        std::abort();
    }
}

class reader : public pc::keysink {
public:
    pc::terminalreplies facts;
    std::vector<std::uint16_t> keys;
    void key(pc::keystroke k) override {
        keys.push_back(static_cast<std::uint16_t>(k.ascii | k.scan << 8));
    }
    void interrupt() override { keys.push_back(0xFFFF); }
    void suspend() override { keys.push_back(0xFFFE); }
    void reply(std::string_view s) override {
        require(!s.empty() && s[0] == '\x1b', "an answer that does not start with ESC");
        require(s.size() <= pc::maxreply, "an answer longer than maxreply");
        pc::readreply(s, facts);
    }
};

bool same(const pc::terminalreplies& a, const pc::terminalreplies& b) {
    return a.attributes == b.attributes && a.sixel == b.sixel &&
           a.imageprotocol == b.imageprotocol && a.colourregisters == b.colourregisters &&
           a.cellwidth == b.cellwidth && a.cellheight == b.cellheight &&
           a.areawidth == b.areawidth && a.areaheight == b.areaheight;
}

void withinreason(const pc::terminalreplies& f) {
    require(f.colourregisters >= 0 && f.colourregisters <= 65536, "colour registers out of range");
    require(f.cellwidth >= 0 && f.cellwidth <= 1000 && f.cellheight >= 0 && f.cellheight <= 1000,
            "cell out of range");
    require((f.cellwidth == 0) == (f.cellheight == 0), "a cell with one side only");
    require(f.areawidth >= 0 && f.areawidth <= 65535 && f.areaheight >= 0 && f.areaheight <= 65535,
            "area out of range");
    require((f.areawidth == 0) == (f.areaheight == 0), "an area with one side only");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr long now = 1000;
    pc::keydecoder whole, bytewise;
    reader a, b;
    whole.feed(data, size, now, a);
    for (std::size_t i = 0; i < size; ++i) bytewise.feed(data + i, 1, now, b);
    whole.expire(now + pc::escapedelay_ms, a);
    bytewise.expire(now + pc::escapedelay_ms, b);
    require(a.keys == b.keys, "the keys depend on how the bytes were split into reads");
    require(same(a.facts, b.facts), "the facts depend on how the bytes were split into reads");
    withinreason(a.facts);

    // The parser on its own, over the bytes as one sequence.
    pc::terminalreplies direct;
    pc::readreply(std::string_view(reinterpret_cast<const char*>(data), size), direct);
    withinreason(direct);
    return 0;
}
