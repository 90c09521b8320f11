#include "platform/display/terminal/pixels.h"

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/display/terminal/colour.h"
#include "platform/machine/pictureshape.h"

namespace pc {
namespace {

int pagecolour(std::uint8_t index, int colors) {
    if (colors == 2) return index != 0 ? 15 : 0;
    return index & 15;
}

// Blends are averaged in linear light, as the eye adds up light: a one-pixel stroke shared by
// two picture pixels then stays bright instead of fading to a third of itself. The tables are
// made by the compiler (a gamma of 2.2 needs only a fifth root), so a run needs no maths
// library and a first page no time to make them.
constexpr int linearsteps = 4096;

constexpr double fifthroot(double a) {
    double r = 1.0;  // from above, for 0 <= a <= 1; Newton's steps then fall straight to the root
    for (int i = 0; i < 100 && a > 0; ++i) {
        const double next = (4 * r + a / (r * r * r * r)) / 5;
        if (next >= r) break;
        r = next;
    }
    return a > 0 ? r : 0;
}

constexpr double tolinear(double v) { return v * v * fifthroot(v); }  // v to the power 2.2

struct lighttables {
    std::array<long, 256> linear{};  // 0..65535
    std::array<std::uint8_t, linearsteps + 1> encoded{};
    constexpr lighttables() {
        for (int v = 0; v < 256; ++v)
            linear[static_cast<std::size_t>(v)] =
                static_cast<long>(tolinear(v / 255.0) * 65535.0 + 0.5);
        // Each linear step to the nearest of the 256 levels: level k ends where k + 0.5 begins.
        int k = 0;
        for (int l = 0; l <= linearsteps; ++l) {
            const double light = l / double(linearsteps);
            while (k < 255 && tolinear((k + 0.5) / 255.0) <= light) ++k;
            encoded[static_cast<std::size_t>(l)] = static_cast<std::uint8_t>(k);
        }
    }
};
constexpr lighttables light;

int encode(long linearsum, long total) {
    return light.encoded[static_cast<std::size_t>(linearsum / total * linearsteps / 65535)];
}

// Levels 00h, 55h, AAh, FFh: the PC's own, so that every one of its colours is a point of the
// cube. Few levels keep the registers a band uses few, and so its sixel short.
int cubelevel(int v) { return (v + 42) / 85; }

// The PC colour that is a point of the cube, or the cube's own register.
constexpr int cuberegister(int r, int g, int b) {
    int c = r * 16 + g * 4 + b;
    std::uint32_t rgb = static_cast<std::uint32_t>(r * 85) << 16 |
                        static_cast<std::uint32_t>(g * 85) << 8 |
                        static_cast<std::uint32_t>(b * 85);
    for (int i = 0; i < pcregisters; ++i)
        if (pccolours[static_cast<std::size_t>(i)] == rgb) return i;
    return pcregisters + c;
}

// The register of each point of the cube, r * 16 + g * 4 + b.
constexpr std::array<std::uint8_t, 64> cubeof = [] {
    std::array<std::uint8_t, 64> t{};
    for (int c = 0; c < 64; ++c)
        t[static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(cuberegister(c / 16, c / 4 % 4, c % 4));
    return t;
}();

// The source span of output pixel i of n over a source of s pixels, in units of 1/n source
// pixel: [i*s, (i+1)*s). Each source pixel j covers [j*n, (j+1)*n).
using span = pixelspan;
constexpr int maxspan = 8;

span spanof(int i, int n, int s) {
    span sp;
    long lo = static_cast<long>(i) * s;
    long hi = lo + s;
    int j = static_cast<int>(lo / n);
    sp.first = j;
    for (; j < s && static_cast<long>(j) * n < hi && sp.count < maxspan; ++j) {
        long a = std::max(lo, static_cast<long>(j) * n);
        long b = std::min(hi, static_cast<long>(j + 1) * n);
        sp.weight[static_cast<std::size_t>(sp.count++)] = static_cast<int>(b - a);
    }
    return sp;
}

void appendnumber(std::string& out, int v) {
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d", v);
    out.append(text, static_cast<std::size_t>(n));
}

void appendrun(std::string& out, char c, int count) {
    if (count >= 4) {
        out += '!';
        appendnumber(out, count);
        out += c;
    } else {
        out.append(static_cast<std::size_t>(count), c);
    }
}

constexpr char base64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Of the PC colours present, the one nearest to the blend: a stroke covering a third of a
// pixel still takes it from black, as the eye would see it, without a register of its own.
int nearestpresent(unsigned present, int r, int g, int b) {
    int best = 0;
    long bestdistance = -1;
    for (int c = 0; c < pcregisters; ++c) {
        if (!(present & (1u << c))) continue;
        std::uint32_t v = pccolours[static_cast<std::size_t>(c)];
        long dr = static_cast<long>(v >> 16) - r, dg = static_cast<long>((v >> 8) & 0xFF) - g,
             db = static_cast<long>(v & 0xFF) - b;
        long d = dr * dr + dg * dg + db * db;
        if (bestdistance < 0 || d < bestdistance) {
            best = c;
            bestdistance = d;
        }
    }
    return best;
}

}  // namespace

pictureplace placepixels(int cols, int rows, int cellwidth, int cellheight, int mostwidth,
                         int mostheight) {
    pictureplace p;
    if (cols <= 0 || rows <= 0 || cellwidth <= 0 || cellheight <= 0) return p;
    p.cellwidth = cellwidth;
    p.cellheight = cellheight;
    const int areaw = cols * cellwidth, areah = rows * cellheight;
    // A terminal shows nothing at all of an image larger than it takes.
    const int fitw = mostwidth > 0 ? std::min(areaw, mostwidth) : areaw;
    const int fith = mostheight > 0 ? std::min(areah, mostheight) : areah;
    const picturefit fit = fitpicture(fitw, fith);
    p.width = fit.w;
    p.height = fit.h;
    p.col = (areaw - p.width) / 2 / cellwidth;
    p.row = (areah - p.height) / 2 / cellheight;
    return p;
}

int bandheight(const pictureplace& p, int band) {
    return std::min(p.cellheight, p.height - band * p.cellheight);
}

void scaleband(pixelscratch& s, const std::uint8_t* page, int pagewidth, int pageheight, int colors,
               const pictureplace& p, int band, bool blend, std::uint8_t* out) {
    const int y0 = band * p.cellheight;
    scalebox(s, page, pagewidth, pageheight, colors, p, 0, y0, p.width, y0 + bandheight(p, band),
             blend, out);
}

void scalebox(pixelscratch& s, const std::uint8_t* page, int pagewidth, int pageheight, int colors,
              const pictureplace& p, int x0, int y0, int x1, int y1, bool blend,
              std::uint8_t* out) {
    const int w = p.width, h = p.height;
    const int rows = y1 - y0, stride = x1 - x0;
    std::vector<span>& columns = s.columns;
    if (s.columnsfor != w || s.columnsof != pagewidth) {
        columns.resize(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) columns[static_cast<std::size_t>(x)] = spanof(x, w, pagewidth);
        s.columnsfor = w;
        s.columnsof = pagewidth;
    }
    if (x1 <= x0 || y1 <= y0) return;
    const std::array<long, 256>& lin = light.linear;
    // A page is mostly black: the source rows of a picture row or-ed together tell at a glance
    // the pixels that have nothing but black under them, which come out black.
    const int from = columns[static_cast<std::size_t>(x0)].first;
    const span& lastcolumn = columns[static_cast<std::size_t>(x1 - 1)];
    const int upto = std::min(pagewidth, lastcolumn.first + lastcolumn.count);
    std::vector<std::uint8_t>& ink = s.inkrow;
    ink.resize(static_cast<std::size_t>(pagewidth));
    for (int y = 0; y < rows; ++y) {
        const span vs = spanof(y0 + y, h, pageheight);
        std::fill(ink.begin() + from, ink.begin() + upto, 0);
        for (int j = 0; j < vs.count; ++j) {
            const std::uint8_t* src = page + static_cast<long>(vs.first + j) * pagewidth;
            for (int i = from; i < upto; ++i) ink[static_cast<std::size_t>(i)] |= src[i];
        }
        for (int x = x0; x < x1; ++x) {
            const span& hs = columns[static_cast<std::size_t>(x)];
            bool black = true;
            for (int i = 0; i < hs.count && black; ++i)
                black = ink[static_cast<std::size_t>(hs.first + i)] == 0;
            if (black) {
                out[static_cast<long>(y) * stride + (x - x0)] = 0;
                continue;
            }
            // Most pixels are of one colour (black above all): their blend is that colour,
            // and the weighted sums are made only for the others.
            int first = -1;
            bool uniform = true;
            unsigned present = 0;  // the PC colours under the pixel, one bit each
            for (int j = 0; j < vs.count; ++j) {
                const std::uint8_t* src =
                    page + static_cast<long>(vs.first + j) * pagewidth + hs.first;
                for (int i = 0; i < hs.count; ++i) {
                    int c = pagecolour(src[i], colors);
                    if (first < 0) first = c;
                    if (c != first) uniform = false;
                    present |= 1u << c;
                }
            }
            long r = 0, g = 0, b = 0, total = 0;
            for (int j = 0; !uniform && j < vs.count; ++j) {
                const std::uint8_t* src =
                    page + static_cast<long>(vs.first + j) * pagewidth + hs.first;
                for (int i = 0; i < hs.count; ++i) {
                    int c = pagecolour(src[i], colors);
                    long wgt = static_cast<long>(vs.weight[static_cast<std::size_t>(j)]) *
                               hs.weight[static_cast<std::size_t>(i)];
                    std::uint32_t rgbv = pccolours[static_cast<std::size_t>(c)];
                    total += wgt;
                    r += wgt * lin[rgbv >> 16];
                    g += wgt * lin[(rgbv >> 8) & 0xFF];
                    b += wgt * lin[rgbv & 0xFF];
                }
            }
            std::uint8_t reg;
            if (uniform || total == 0) {
                reg = static_cast<std::uint8_t>(first < 0 ? 0 : first);
            } else if (blend) {
                reg = cubeof[static_cast<std::size_t>(cubelevel(encode(r, total)) * 16 +
                                                      cubelevel(encode(g, total)) * 4 +
                                                      cubelevel(encode(b, total)))];
            } else {
                reg = static_cast<std::uint8_t>(
                    nearestpresent(present, encode(r, total), encode(g, total), encode(b, total)));
            }
            out[static_cast<long>(y) * stride + (x - x0)] = reg;
        }
    }
}

std::uint32_t registercolour(int reg) {
    if (reg < pcregisters) return pccolours[static_cast<std::size_t>(reg & 15)];
    int c = reg - pcregisters;
    auto level = [](int l) { return static_cast<std::uint32_t>(l * 85); };
    return level(c / 16) << 16 | level(c / 4 % 4) << 8 | level(c % 4);
}

void sixelimage(pixelscratch& s, const std::uint8_t* regs, int width, int height,
                std::string& out) {
    // P2 = 1: pixels not drawn keep what is under them; raster 1:1, width x height.
    out += "\x1bP0;1;0q\"1;1;";
    appendnumber(out, width);
    out += ';';
    appendnumber(out, height);

    std::array<bool, 256> used{};
    for (long i = 0, n = static_cast<long>(width) * height; i < n; ++i) used[regs[i]] = true;
    for (int r = 0; r < 256; ++r) {
        if (!used[static_cast<std::size_t>(r)]) continue;
        std::uint32_t c = registercolour(r);
        out += '#';
        appendnumber(out, r);
        out += ";2;";
        appendnumber(out, static_cast<int>(((c >> 16) * 100 + 127) / 255));
        out += ';';
        appendnumber(out, static_cast<int>((((c >> 8) & 0xFF) * 100 + 127) / 255));
        out += ';';
        appendnumber(out, static_cast<int>(((c & 0xFF) * 100 + 127) / 255));
    }

    std::vector<std::uint8_t>& stripbits = s.stripbits;
    stripbits.assign(static_cast<std::size_t>(256) * static_cast<std::size_t>(width), 0);
    for (int top = 0; top < height; top += 6) {
        std::array<bool, 256> present{};
        std::array<int, 256> from{}, to{};
        const int rows = std::min(6, height - top);
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* row = regs + static_cast<long>(top + r) * width;
            for (int x = 0; x < width; ++x) {
                std::uint8_t reg = row[x];
                if (!present[reg]) {
                    present[reg] = true;
                    from[reg] = x;
                    to[reg] = x;
                }
                from[reg] = std::min(from[reg], x);
                to[reg] = std::max(to[reg], x);
                stripbits[static_cast<std::size_t>(reg) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1u << r);
            }
        }
        bool firstcolour = true;
        for (int reg = 0; reg < 256; ++reg) {
            if (!present[static_cast<std::size_t>(reg)]) continue;
            if (!firstcolour) out += '$';
            firstcolour = false;
            out += '#';
            appendnumber(out, reg);
            std::uint8_t* bits =
                &stripbits[static_cast<std::size_t>(reg) * static_cast<std::size_t>(width)];
            appendrun(out, '?', from[static_cast<std::size_t>(reg)]);
            int x = from[static_cast<std::size_t>(reg)];
            const int end = to[static_cast<std::size_t>(reg)] + 1;
            while (x < end) {
                int run = 1;
                while (x + run < end && bits[x + run] == bits[x]) ++run;
                appendrun(out, static_cast<char>(63 + bits[x]), run);
                x += run;
            }
            std::fill(bits + from[static_cast<std::size_t>(reg)], bits + end, 0);
        }
        if (top + 6 < height) out += '-';
    }
    out += "\x1b\\";
}

namespace {

// zlib is loaded when the first image goes out through the image protocol, so a run in any
// other terminal never maps it. Without it the images go out as RGB as they are.
struct compressor {
    decltype(&::compressBound) bound = nullptr;
    decltype(&::deflateReset) reset = nullptr;
    decltype(&::deflate) deflate = nullptr;
    decltype(&::crc32) crc = nullptr;
    z_stream* stream = nullptr;
};

struct keptdeflater {
    z_stream stream{};
    decltype(&::deflateEnd) end = nullptr;
};

void enddeflater(void* d) {
    keptdeflater* k = static_cast<keptdeflater*>(d);
    k->end(&k->stream);
    delete k;
}

compressor zlib(pixelscratch& s) {
    if (!s.zlibtried) {
        s.zlibtried = true;
        if (void* library = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL)) {
            auto init = reinterpret_cast<decltype(&::deflateInit_)>(dlsym(library, "deflateInit_"));
            auto end = reinterpret_cast<decltype(&::deflateEnd)>(dlsym(library, "deflateEnd"));
            s.zlibbound = dlsym(library, "compressBound");
            s.zlibreset = dlsym(library, "deflateReset");
            s.zlibdeflate = dlsym(library, "deflate");
            s.zlibcrc = dlsym(library, "crc32");
            if (init != nullptr && end != nullptr && s.zlibbound != nullptr &&
                s.zlibreset != nullptr && s.zlibdeflate != nullptr && s.zlibcrc != nullptr) {
                auto* k = new keptdeflater;
                k->end = end;
                // Level 1 is the fastest, and already takes nearly all there is to take.
                if (init(&k->stream, 1, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) == Z_OK)
                    s.deflater = {k, enddeflater};
                else
                    delete k;
            }
        }
    }
    if (!s.deflater) return {};
    return {reinterpret_cast<decltype(&::compressBound)>(s.zlibbound),
            reinterpret_cast<decltype(&::deflateReset)>(s.zlibreset),
            reinterpret_cast<decltype(&::deflate)>(s.zlibdeflate),
            reinterpret_cast<decltype(&::crc32)>(s.zlibcrc),
            &static_cast<keptdeflater*>(s.deflater.get())->stream};
}

void putbigendian(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

// A PNG chunk's length, type and (at length bytes after the type) its CRC, around data already
// in place at at + 8.
void closechunk(const compressor& z, std::uint8_t* at, const char* type, std::uint32_t length) {
    putbigendian(at, length);
    std::copy_n(type, 4, at + 4);
    putbigendian(at + 8 + length,
                 static_cast<std::uint32_t>(z.crc(0, at + 4, static_cast<uInt>(length + 4))));
}

// The registers as an indexed PNG of 8 bits a pixel into packed, its palette up to the highest
// register used. False when compressing fails.
bool pngimage(pixelscratch& s, const compressor& z, const std::uint8_t* regs, int width,
              int height) {
    std::vector<std::uint8_t>& rows = s.rgb;
    const std::size_t w = static_cast<std::size_t>(width);
    rows.resize((w + 1) * static_cast<std::size_t>(height));
    int highest = 0;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        std::uint8_t* row = rows.data() + y * (w + 1);
        row[0] = 0;  // no filter: the rows are runs of few values, which deflate takes as they are
        std::copy_n(regs + y * w, w, row + 1);
        highest = std::max(highest, static_cast<int>(*std::max_element(row + 1, row + 1 + w)));
    }
    constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::uint32_t colours = static_cast<std::uint32_t>(highest) + 1;
    const std::size_t ihdr = 8, plte = ihdr + 12 + 13, idat = plte + 12 + 3 * colours;
    uLongf size = z.bound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t>& png = s.packed;
    png.resize(idat + 12 + size + 12);
    std::copy_n(signature, 8, png.data());
    std::uint8_t* header = png.data() + ihdr + 8;
    putbigendian(header, static_cast<std::uint32_t>(width));
    putbigendian(header + 4, static_cast<std::uint32_t>(height));
    const std::uint8_t rest[] = {8, 3, 0, 0,
                                 0};  // 8 bits, indexed, deflate, no filter, no interlace
    std::copy_n(rest, 5, header + 8);
    closechunk(z, png.data() + ihdr, "IHDR", 13);
    for (std::uint32_t r = 0; r < colours; ++r) {
        const std::uint32_t c = registercolour(static_cast<int>(r));
        std::uint8_t* entry = png.data() + plte + 8 + 3 * r;
        entry[0] = static_cast<std::uint8_t>(c >> 16);
        entry[1] = static_cast<std::uint8_t>(c >> 8);
        entry[2] = static_cast<std::uint8_t>(c);
    }
    closechunk(z, png.data() + plte, "PLTE", 3 * colours);
    z_stream& d = *z.stream;
    if (z.reset(&d) != Z_OK) return false;
    d.next_in = rows.data();
    d.avail_in = static_cast<uInt>(rows.size());
    d.next_out = png.data() + idat + 8;
    d.avail_out = static_cast<uInt>(size);
    if (z.deflate(&d, Z_FINISH) != Z_STREAM_END) return false;
    size = d.total_out;
    closechunk(z, png.data() + idat, "IDAT", static_cast<std::uint32_t>(size));
    const std::size_t iend = idat + 12 + size;
    png.resize(iend + 12);
    closechunk(z, png.data() + iend, "IEND", 0);
    return true;
}

}  // namespace

void protocolimage(pixelscratch& s, const std::uint8_t* regs, int width, int height, int id,
                   std::string& out) {
    std::vector<std::uint8_t>& packed = s.packed;
    // A page is mostly black: compressed, an image is a few hundred bytes instead of tens of
    // thousands.
    const compressor z = zlib(s);
    const bool png = z.stream != nullptr && pngimage(s, z, regs, width, height);
    if (!png) {
        const std::size_t count =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        packed.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t c = registercolour(regs[i]);
            packed[3 * i] = static_cast<std::uint8_t>(c >> 16);
            packed[3 * i + 1] = static_cast<std::uint8_t>(c >> 8);
            packed[3 * i + 2] = static_cast<std::uint8_t>(c);
        }
    }
    // The old image of this id and its placement go first, so the terminal never holds two
    // of one id.
    out += "\x1b_Ga=d,d=I,q=2,i=";
    appendnumber(out, id);
    out += "\x1b\\";
    constexpr std::size_t chunk = 4096;  // base64 characters, 3072 bytes
    std::size_t at = 0;
    bool firstchunk = true;
    do {
        std::size_t bytes = std::min(packed.size() - at, chunk / 4 * 3);
        bool last = at + bytes >= packed.size();
        out += "\x1b_G";
        if (firstchunk) {
            out += png ? "a=T,f=100,q=2,C=1,s=" : "a=T,f=24,q=2,C=1,s=";
            appendnumber(out, width);
            out += ",v=";
            appendnumber(out, height);
            out += ",i=";
            appendnumber(out, id);
            out += ',';
        }
        out += last ? "m=0;" : "m=1;";
        for (std::size_t i = 0; i < bytes; i += 3) {
            std::uint32_t v = static_cast<std::uint32_t>(packed[at + i]) << 16;
            if (i + 1 < bytes) v |= static_cast<std::uint32_t>(packed[at + i + 1]) << 8;
            if (i + 2 < bytes) v |= packed[at + i + 2];
            out += base64[(v >> 18) & 63];
            out += base64[(v >> 12) & 63];
            out += i + 1 < bytes ? base64[(v >> 6) & 63] : '=';
            out += i + 2 < bytes ? base64[v & 63] : '=';
        }
        out += "\x1b\\";
        at += bytes;
        firstchunk = false;
    } while (at < packed.size());
}

}  // namespace pc
