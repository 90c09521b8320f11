// Build-time generator of the images linked into the program: a stroked font from a Hershey
// .jhf file, or a driver image, written as a C++ source defining one byte array in namespace pc.
//   makeimage font <font number> <symbol> <in.jhf> <out.cpp>
//   makeimage driver <driver number> <symbol> <name> <out.cpp> <served driver numbers...>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/imageformat.h"

namespace image = pc::image;

namespace {

constexpr int firstchar = 32;   // the .jhf glyphs run in ASCII order from the blank
constexpr int glyphcount = 95;  // to '~'; a file may hold more, which are left out

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "makeimage: %s\n", why.c_str());
    std::exit(1);
}

struct glyph {
    int left = 0, right = 0;
    std::vector<std::pair<int, int>> vertices;  // x == penup lifts the pen
};

// A .jhf record: 5 columns of glyph number, 3 of vertex-pair count (the first pair being the
// left and right edges), then the pairs, each coordinate a character offset from 'R'; " R"
// lifts the pen. A record may go on over several lines.
std::vector<glyph> readjhf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    std::vector<glyph> glyphs;
    std::size_t at = 0;
    auto next = [&]() -> int {
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
        if (at >= text.size()) return -1;
        return static_cast<unsigned char>(text[at++]);
    };
    while (static_cast<int>(glyphs.size()) < glyphcount) {
        std::string field;
        for (int i = 0; i < 8; ++i) {
            int c = next();
            if (c < 0) fail(path + ": only " + std::to_string(glyphs.size()) + " glyphs");
            field += static_cast<char>(c);
        }
        int pairs = std::atoi(field.substr(5).c_str());
        if (pairs < 1) fail(path + ": bad vertex count in record " + field);
        glyph g;
        for (int i = 0; i < pairs; ++i) {
            int a = next(), b = next();
            if (a < 0 || b < 0) fail(path + ": record cut short");
            if (i == 0) {
                g.left = a - 'R';
                g.right = b - 'R';
            } else if (a == ' ' && b == 'R') {
                g.vertices.push_back({image::penup, 0});
            } else {
                g.vertices.push_back({a - 'R', b - 'R'});
            }
        }
        glyphs.push_back(std::move(g));
        while (at < text.size() && text[at] != '\n') ++at;  // the rest of the record's line
    }
    return glyphs;
}

// A glyph whose right edge is not right of its left edge would take no room, and the next
// character would be drawn over it (the J of rowmant.jhf has both edges at -8). Such a glyph
// takes its edges from its strokes, with the room the record leaves on the left kept on the
// right as well.
void mendedges(glyph& g) {
    if (g.right > g.left) return;
    int low = 127, high = -127;
    for (auto [x, y] : g.vertices) {
        if (x == image::penup) continue;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    if (high < low) return;  // no strokes at all
    int bearing = std::max(low - g.left, 0);
    g.left = low - bearing;
    g.right = high + bearing;
}

std::vector<unsigned char> fontpayload(std::vector<glyph> glyphs) {
    for (glyph& g : glyphs) mendedges(g);
    const glyph& h = glyphs['H' - firstchar];
    int captop = 127, baseline = -127;
    for (auto [x, y] : h.vertices) {
        if (x == image::penup) continue;
        captop = std::min(captop, y);
        baseline = std::max(baseline, y);
    }
    std::vector<unsigned char> out;
    out.push_back(firstchar);
    out.push_back(static_cast<unsigned char>(glyphs.size()));
    out.push_back(static_cast<unsigned char>(static_cast<signed char>(captop)));
    out.push_back(static_cast<unsigned char>(static_cast<signed char>(baseline)));
    std::vector<unsigned char> vertices;
    std::size_t first = 0;
    for (const glyph& g : glyphs) {
        out.push_back(first & 0xFF);
        out.push_back(first >> 8);
        out.push_back(g.vertices.size() & 0xFF);
        out.push_back(g.vertices.size() >> 8);
        out.push_back(static_cast<unsigned char>(static_cast<signed char>(g.left)));
        out.push_back(static_cast<unsigned char>(static_cast<signed char>(g.right)));
        for (auto [x, y] : g.vertices) {
            vertices.push_back(static_cast<unsigned char>(static_cast<signed char>(x)));
            vertices.push_back(static_cast<unsigned char>(static_cast<signed char>(y)));
        }
        first += g.vertices.size();
    }
    out.insert(out.end(), vertices.begin(), vertices.end());
    return out;
}

void writesource(const std::string& path, const std::string& symbol, unsigned char kind, int id,
                 const std::vector<unsigned char>& payload) {
    if (payload.size() > image::maxpayload) fail("image too large for one segment");
    std::vector<unsigned char> bytes(image::headersize + payload.size());
    std::copy(payload.begin(), payload.end(), bytes.begin() + image::headersize);
    image::writeheader(bytes.data(), kind, static_cast<unsigned char>(id),
                       static_cast<std::uint32_t>(payload.size()));
    std::ofstream out(path, std::ios::binary);
    if (!out) fail("cannot write " + path);
    out << "// Generated by tools/makeimage at build time; do not edit.\n"
        << "#include \"platform/graphics/graphics.h\"\n\nnamespace pc {\n\n"
        << "const unsigned char " << symbol << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) out << "\n   ";
        out << ' ' << static_cast<int>(bytes[i]) << ',';
    }
    out << "\n};\n\n}  // namespace pc\n";
    if (!out) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 6 && std::strcmp(argv[1], "font") == 0) {
        writesource(argv[5], argv[3], image::kindfont, std::atoi(argv[2]),
                    fontpayload(readjhf(argv[4])));
        return 0;
    }
    if (argc >= 7 && std::strcmp(argv[1], "driver") == 0) {
        std::string name = argv[4];
        if (name.size() > image::drivernamesize) fail("driver name too long");
        std::vector<unsigned char> payload(name.begin(), name.end());
        payload.resize(image::drivernamesize, 0);
        payload.push_back(static_cast<unsigned char>(argc - 6));
        for (int i = 6; i < argc; ++i)
            payload.push_back(static_cast<unsigned char>(std::atoi(argv[i])));
        writesource(argv[5], argv[3], image::kinddriver, std::atoi(argv[2]), payload);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: makeimage font <number> <symbol> <in.jhf> <out.cpp>\n"
                 "       makeimage driver <number> <symbol> <name> <out.cpp> <served...>\n");
    return 2;
}
