#include "platform/display/window/scale.h"

#include <algorithm>
#include <cstring>

namespace pc {

area windowarea(area s, int srcw, int srch, const placement& p) {
    if (s.empty() || srcw <= 0 || srch <= 0) return {};
    // One source pixel more on every side covers the blend of smooth scaling.
    auto lo = [](int v, int src, int dst) {
        return static_cast<int>(static_cast<long long>(v - 1) * dst / src) - 1;
    };
    auto hi = [](int v, int src, int dst) {
        return static_cast<int>((static_cast<long long>(v + 1) * dst + src - 1) / src) + 1;
    };
    area a{p.x + lo(s.x0, srcw, p.w), p.y + lo(s.y0, srch, p.h), p.x + hi(s.x1, srcw, p.w),
           p.y + hi(s.y1, srch, p.h)};
    a = {std::max(a.x0, p.x), std::max(a.y0, p.y), std::min(a.x1, p.x + p.w),
         std::min(a.y1, p.y + p.h)};
    return a.empty() ? area{} : a;
}

namespace {

// Source position of a window pixel's centre in 1/65536 source pixels, from the pixel centre:
// (d + 1/2) * src / dst - 1/2.
long long sourceat(int d, int src, int dst) {
    return ((2LL * d + 1) * src * 65536) / (2LL * dst) - 32768;
}

// The source pixel at or left of window pixel d, and the weight (0..256) of the one after it.
// Sharp scaling keeps each source pixel flat and blends only across the window pixel that
// straddles its edge: the bilinear weight steepened by the enlargement dst / src, as filtering
// a whole-multiple enlargement would. Reductions are left bilinear.
void sample(int d, int src, int dst, bool sharp, int& index, int& weight) {
    long long s = std::clamp<long long>(sourceat(d, src, dst), 0, (src - 1) * 65536LL);
    index = static_cast<int>(s >> 16);
    long long t = index + 1 < src ? s & 0xFFFF : 0;
    if (sharp && dst > src && t)
        t = std::clamp<long long>((t - 32768) * dst / src + 32768, 0, 65536);
    weight = static_cast<int>((t + 128) >> 8);
    // All of the next pixel is that pixel: sharp scaling gives most pixels wholly to one side.
    if (weight == 256) {
        ++index;
        weight = 0;
    }
}

std::uint32_t blend(std::uint32_t a, std::uint32_t b, int wb)  // wb in 1/256 towards b, 0..256
{
    std::uint32_t rb = ((a & 0xFF00FF) * (256 - wb) + (b & 0xFF00FF) * wb) >> 8 & 0xFF00FF;
    std::uint32_t g = ((a & 0x00FF00) * (256 - wb) + (b & 0x00FF00) * wb) >> 8 & 0x00FF00;
    return rb | g;
}

}  // namespace

void scaleinto(const std::uint32_t* source, int srcw, int srch, const placement& p, scaling mode,
               area d, std::uint32_t* window, int pitch) {
    const bool smooth = mode != scaling::whole;
    d = {std::max(d.x0, p.x), std::max(d.y0, p.y), std::min(d.x1, p.x + p.w),
         std::min(d.y1, p.y + p.h)};
    if (d.empty() || srcw <= 0 || srch <= 0) return;
    constexpr int maxwidth = 16384;
    int width = std::min(d.x1 - d.x0, maxwidth);
    static int col[maxwidth], weight[maxwidth];
    for (int i = 0; i < width; ++i) {
        int dx = d.x0 + i - p.x;
        if (smooth) {
            sample(dx, srcw, p.w, mode == scaling::sharp, col[i], weight[i]);
        } else {
            col[i] = static_cast<int>((2LL * dx + 1) * srcw / (2LL * p.w));
            weight[i] = 0;
        }
    }
    // An enlarged picture repeats rows: a window row made of the same source rows with the same
    // weight as the one above it is a copy of that row.
    int lastrow = -1, lastweight = -1;
    const std::uint32_t* last = nullptr;
    for (int y = d.y0; y < d.y1; ++y) {
        int dy = y - p.y;
        std::uint32_t* out = window + static_cast<std::size_t>(y) * pitch + d.x0;
        int r = 0, wy = 0;
        if (smooth)
            sample(dy, srch, p.h, mode == scaling::sharp, r, wy);
        else
            r = static_cast<int>((2LL * dy + 1) * srch / (2LL * p.h));
        if (r == lastrow && wy == lastweight) {
            std::memcpy(out, last, static_cast<std::size_t>(width) * sizeof *out);
            last = out;
            continue;
        }
        lastrow = r;
        lastweight = wy;
        last = out;
        if (!smooth) {
            const std::uint32_t* row = source + static_cast<std::size_t>(r) * srcw;
            for (int i = 0; i < width; ++i) out[i] = row[col[i]] & 0xFFFFFF;
            continue;
        }
        const std::uint32_t* top = source + static_cast<std::size_t>(r) * srcw;
        const std::uint32_t* bottom = wy ? top + srcw : top;
        for (int i = 0; i < width; ++i) {
            int c = col[i], wx = weight[i];
            std::uint32_t t = wx ? blend(top[c], top[c + 1], wx) : top[c] & 0xFFFFFF;
            std::uint32_t b = wx ? blend(bottom[c], bottom[c + 1], wx) : bottom[c] & 0xFFFFFF;
            out[i] = wy ? blend(t, b, wy) : t;
        }
    }
}

area scaleframe(const std::uint32_t* source, int srcw, int srch, const placement& p, scaling mode,
                area changed, bool everything, std::uint32_t* frame, int framew, int frameh,
                int pitch) {
    if (!everything) {
        area to = windowarea(changed, srcw, srch, p);
        scaleinto(source, srcw, srch, p, mode, to, frame, pitch);
        return to;
    }
    for (int y = 0; y < frameh; ++y)  // the bars
        std::fill_n(frame + static_cast<std::size_t>(y) * pitch, framew, 0u);
    scaleinto(source, srcw, srch, p, mode, {p.x, p.y, p.x + p.w, p.y + p.h}, frame, pitch);
    return {0, 0, framew, frameh};
}

}  // namespace pc
