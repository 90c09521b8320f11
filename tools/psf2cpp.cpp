// Build-time tool: the 8x16 glyphs of the 256 code page 437 codes, taken from GNU Unifont, as a
// constexpr table for the window display, so that the program reads no font file when it runs.
//
//   psf2cpp <console font .psf or .psf.gz> <unifont .hex> <out.cpp>
//
// Each code is turned into its Unicode character through the shared code page table and looked
// up first in the .hex file, Unifont's own form with one exact glyph per character, then in the
// console font's Unicode table (PSF1 or PSF2). The console font alone is not enough: its APL
// edition has no card suits and few Greek letters, and it lends its small square to the full
// block. A code with no glyph in either fails the build rather than showing a wrong picture.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/charset/cp437.h"

namespace {

using glyph = std::array<std::uint8_t, 16>;

bool readgz(const char* path, std::vector<std::uint8_t>& out) {
    gzFile f = gzopen(path, "rb");  // reads plain files as they are
    if (!f) return false;
    std::uint8_t chunk[65536];
    int n;
    while ((n = gzread(f, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
    bool ok = n == 0;
    gzclose(f);
    return ok;
}

std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

// UTF-8 decoding of one character of a PSF2 Unicode table entry.
char32_t nextutf8(const std::uint8_t*& p, const std::uint8_t* end) {
    std::uint8_t b = *p++;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t ch = more == 3 ? b & 0x07 : more == 2 ? b & 0x0F : more == 1 ? b & 0x1F : b;
    while (more-- > 0 && p < end) ch = ch << 6 | (*p++ & 0x3F);
    return ch;
}

// Unicode character -> 8x16 glyph, from a console font. Sequences (after FFFEh / FEh) are
// combinations, not single characters, and are skipped.
bool loadpsf(const std::vector<std::uint8_t>& d, std::map<char32_t, glyph>& out) {
    std::size_t count, size, start, height, width;
    bool table;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        count = d[2] & 0x01 ? 512 : 256;
        table = d[2] & 0x06;
        size = height = d[3];
        width = 8;
        start = 4;
    } else if (d.size() >= 32 && le32(&d[0]) == 0x864AB572) {
        start = le32(&d[8]);
        table = le32(&d[12]) & 1;
        count = le32(&d[16]);
        size = le32(&d[20]);
        height = le32(&d[24]);
        width = le32(&d[28]);
    } else {
        std::fprintf(stderr, "psf2cpp: not a PSF font\n");
        return false;
    }
    if (width != 8 || height != 16 || size != 16 || !table || start + count * size > d.size()) {
        std::fprintf(stderr, "psf2cpp: need an 8x16 font with a Unicode table\n");
        return false;
    }
    const std::uint8_t* p = d.data() + start + count * size;
    const std::uint8_t* end = d.data() + d.size();
    bool psf1 = start == 4;
    for (std::size_t g = 0; g < count && p < end; ++g) {
        bool sequence = false;
        glyph bits;
        std::memcpy(bits.data(), &d[start + g * size], 16);
        while (p < end) {
            char32_t ch;
            if (psf1) {
                if (p + 1 >= end) return false;
                ch = p[0] | p[1] << 8;
                p += 2;
                if (ch == 0xFFFF) break;
                if (ch == 0xFFFE) {
                    sequence = true;
                    continue;
                }
            } else {
                if (*p == 0xFF) {
                    ++p;
                    break;
                }
                if (*p == 0xFE) {
                    ++p;
                    sequence = true;
                    continue;
                }
                ch = nextutf8(p, end);
            }
            if (!sequence) out.emplace(ch, bits);
        }
    }
    return true;
}

// Unifont's .hex lines: "0041:0000000018242442427E424242420000"; only the 8-wide glyphs.
bool loadhex(const char* path, std::map<char32_t, glyph>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos || line.size() - colon - 1 != 32) continue;
        char32_t ch = std::stoul(line.substr(0, colon), nullptr, 16);
        glyph bits;
        for (int i = 0; i < 16; ++i)
            bits[i] = std::stoul(line.substr(colon + 1 + i * 2, 2), nullptr, 16);
        out.emplace(ch, bits);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: psf2cpp <font.psf[.gz]> <unifont.hex> <out.cpp>\n");
        return 2;
    }
    std::vector<std::uint8_t> psf;
    std::map<char32_t, glyph> console, hex;
    if (!readgz(argv[1], psf) || !loadpsf(psf, console)) {
        std::fprintf(stderr, "psf2cpp: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!loadhex(argv[2], hex)) {
        std::fprintf(stderr, "psf2cpp: cannot read %s\n", argv[2]);
        return 1;
    }

    std::string body;
    for (int code = 0; code < 256; ++code) {
        char32_t ch = pc::cp437tounicode(static_cast<std::uint8_t>(code));
        const glyph* g = nullptr;
        if (auto h = hex.find(ch); h != hex.end())
            g = &h->second;
        else if (auto it = console.find(ch); it != console.end())
            g = &it->second;
        if (!g) {
            std::fprintf(stderr, "psf2cpp: no glyph for code %d (U+%04X)\n", code, unsigned(ch));
            return 1;
        }
        char line[160];
        int n = std::snprintf(line, sizeof line, "    {{");
        for (int row = 0; row < 16; ++row)
            n += std::snprintf(line + n, sizeof line - n, "0x%02X%s", (*g)[row],
                               row < 15 ? "," : "");
        std::snprintf(line + n, sizeof line - n, "}},  // %d U+%04X\n", code, unsigned(ch));
        body += line;
    }

    std::FILE* out = std::fopen(argv[3], "w");
    if (!out) {
        std::fprintf(stderr, "psf2cpp: cannot write %s\n", argv[3]);
        return 1;
    }
    std::fprintf(out,
                 "// Generated by tools/psf2cpp from GNU Unifont; do not edit.\n"
                 "#include \"platform/charset/pcfont.h\"\n\n"
                 "namespace pc {\n\n"
                 "const std::array<std::array<std::uint8_t, 16>, 256> windowfont = {{\n%s}};\n\n"
                 "}  // namespace pc\n",
                 body.c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}
