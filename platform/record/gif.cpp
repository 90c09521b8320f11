// Animated GIF recording. A frame's delay is known only when the next screen arrives, so one
// frame is held back. Frames after the first carry only the rectangle that changed, drawn
// over the previous frame; a screen of another size is scaled to the picture's size, so a
// CGA page and an 80 x 25 text screen can share one animation.
#include "platform/record/gif.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {
namespace {

struct frame {
    std::vector<std::uint8_t> pixels;  // the picture's size
    std::vector<rgb> palette;
    long start_ms = 0;  // on the recording's own time line
    long hold_ms = 0;   // it stays at least this long
    long shown_ms = 0;  // on the clock
};

bool samepalette(const std::vector<rgb>& a, const std::vector<rgb>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const rgb& x, const rgb& y) {
               return x.r == y.r && x.g == y.g && x.b == y.b;
           });
}

// A GIF colour table holds a power of two entries, 2 to 256.
ColorMapObject* colormap(const std::vector<rgb>& palette) {
    int size = 2;
    while (size < int(palette.size())) size *= 2;
    std::vector<GifColorType> colors(size, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colors[i] = {palette[i].r, palette[i].g, palette[i].b};
    return GifMakeMapObject(size, colors.data());
}

class gifrecording : public recordtarget {
public:
    gifrecording(std::string path, millisecondclock now) : path_(std::move(path)), now_(now) {}
    ~gifrecording() override { finish(); }

    bool write(const screenimage& image) override {
        if (failed_) return false;
        const long now = now_();
        if (gif_ == nullptr && !open(image)) return false;

        frame next;
        next.pixels = scaled(image);
        next.palette.assign(image.palette, image.palette + image.colors);
        next.hold_ms = image.keywait ? keywaitframetime_ms : minframetime_ms;
        next.shown_ms = now;
        if (havepending_) {
            next.start_ms = pending_.start_ms + timeonview(pending_, now);
            // The same picture again only lengthens the one on view.
            if (next.pixels == pending_.pixels && samepalette(next.palette, pending_.palette)) {
                pending_.hold_ms =
                    std::max(pending_.hold_ms, next.start_ms - pending_.start_ms + next.hold_ms);
                return true;
            }
            if (!put(pending_, next.start_ms)) return fail();
            previous_ = std::move(pending_);
        }
        pending_ = std::move(next);
        havepending_ = true;
        return true;
    }

private:
    static long timeonview(const frame& f, long until_ms) {
        return std::max(until_ms - f.shown_ms, f.hold_ms);
    }

    bool open(const screenimage& first) {
        // Made as any file the program writes is (0666 less the umask); giflib alone would
        // make it readable by its owner only.
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        int error = 0;
        gif_ = fd >= 0 ? EGifOpenFileHandle(fd, &error) : nullptr;
        if (gif_ == nullptr) {
            const char* why = fd < 0 ? std::strerror(errno) : GifErrorString(error);
            std::fprintf(stderr, "recording: cannot write %s: %s\n", path_.c_str(), why);
            if (fd >= 0) ::close(fd);
            failed_ = true;
            return false;
        }
        width_ = first.width;
        height_ = first.height;
        std::vector<rgb> palette(first.palette, first.palette + first.colors);
        ColorMapObject* map = colormap(palette);
        globalpalette_ = palette;
        EGifSetGifVersion(gif_, true);
        bool ok = EGifPutScreenDesc(gif_, width_, height_, 8, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        // Played again and again, as the show itself goes round its list.
        static const GifByteType netscape[] = "NETSCAPE2.0";
        static const GifByteType loopforever[] = {1, 0, 0};
        ok = ok && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(gif_, 11, netscape) == GIF_OK &&
             EGifPutExtensionBlock(gif_, 3, loopforever) == GIF_OK &&
             EGifPutExtensionTrailer(gif_) == GIF_OK;
        if (!ok) fail();
        return ok;
    }

    std::vector<std::uint8_t> scaled(const screenimage& image) const {
        std::vector<std::uint8_t> out(std::size_t(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* row =
                image.pixels + std::size_t(y * image.height / height_) * image.width;
            for (int x = 0; x < width_; ++x)
                out[std::size_t(y) * width_ + x] = row[x * image.width / width_];
        }
        return out;
    }

    // Writes f, which stays on view until end_ms.
    bool put(const frame& f, long end_ms) {
        // Centiseconds from rounded start to rounded end, so the error never adds up.
        const int delay = int((end_ms + 5) / 10 - (f.start_ms + 5) / 10);
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = std::min(delay, 65535);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;

        int left = 0, top = 0, right = width_ - 1, bottom = height_ - 1;
        const bool samecolors = samepalette(f.palette, previous_.palette);
        if (!previous_.pixels.empty() && samecolors) changedarea(f, left, top, right, bottom);
        ColorMapObject* local =
            samepalette(f.palette, globalpalette_) ? nullptr : colormap(f.palette);
        const int w = right - left + 1, h = bottom - top + 1;
        bool ok = EGifPutImageDesc(gif_, left, top, w, h, false, local) == GIF_OK;
        if (local != nullptr) GifFreeMapObject(local);
        for (int y = top; ok && y <= bottom; ++y) {
            ok = EGifPutLine(
                     gif_,
                     const_cast<GifPixelType*>(f.pixels.data() + std::size_t(y) * width_ + left),
                     w) == GIF_OK;
        }
        return ok;
    }

    // The smallest rectangle outside which f equals the previous frame; one pixel at least.
    void changedarea(const frame& f, int& left, int& top, int& right, int& bottom) const {
        left = width_, top = height_, right = -1, bottom = -1;
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* a = f.pixels.data() + std::size_t(y) * width_;
            const std::uint8_t* b = previous_.pixels.data() + std::size_t(y) * width_;
            if (std::memcmp(a, b, width_) == 0) continue;
            top = std::min(top, y);
            bottom = y;
            for (int x = 0; x < width_; ++x)
                if (a[x] != b[x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        }
        if (right < 0) left = top = right = bottom = 0;
    }

    bool fail() {
        if (!failed_) std::fprintf(stderr, "recording: cannot write %s\n", path_.c_str());
        failed_ = true;
        return false;
    }

    void finish() {
        if (gif_ == nullptr) return;
        if (havepending_ && !failed_) {
            if (!put(pending_, pending_.start_ms + timeonview(pending_, now_()))) fail();
        }
        int error = 0;
        if (EGifCloseFile(gif_, &error) != GIF_OK) fail();
        gif_ = nullptr;
    }

    std::string path_;
    millisecondclock now_;
    GifFileType* gif_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<rgb> globalpalette_;
    frame pending_, previous_;
    bool havepending_ = false;
    bool failed_ = false;
};

}  // namespace

long steadymilliseconds() {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count());
}

std::unique_ptr<recordtarget> makegifrecording(const std::string& path, millisecondclock now) {
    return std::make_unique<gifrecording>(path, now);
}

}  // namespace pc
