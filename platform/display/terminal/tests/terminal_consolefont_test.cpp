// On the Linux text console every symbol the page's cells can be drawn with is one its usual
// fonts have: the kernel draws a character missing from the loaded font as a box of question
// marks. The fonts are console-setup's, read with their Unicode tables (PSF1 or PSF2).
#include <dirent.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/display/terminal/capabilities.h"
#include "platform/display/terminal/cellglyphs.h"
#include "platform/display/terminal/scaler.h"

namespace {

const char* const fontfolder = "/usr/share/consolefonts/";

bool readgzip(const std::string& path, std::vector<std::uint8_t>& bytes) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::uint8_t buffer[65536];
    int n = 0;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    gzclose(f);
    return n == 0 && !bytes.empty();
}

// A character of the UTF-8 in a PSF2 table; false at a malformed one.
bool utf8at(const std::vector<std::uint8_t>& b, std::size_t& i, char32_t& c) {
    std::uint8_t lead = b[i];
    int more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
    c = more == 0 ? lead : lead & (0x3F >> more);
    if (i + static_cast<std::size_t>(more) >= b.size()) return false;
    for (int k = 1; k <= more; ++k) c = c << 6 | (b[i + static_cast<std::size_t>(k)] & 0x3F);
    i += static_cast<std::size_t>(more) + 1;
    return true;
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The characters the font has a glyph for, alone (not only as part of a sequence), from its
// Unicode table; empty when the font has none or is not a PSF font.
std::set<char32_t> fontcharacters(const std::vector<std::uint8_t>& b) {
    std::set<char32_t> chars;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        // PSF1: mode bit 0 gives 512 glyphs, bit 1 a table of 16-bit values after them, each
        // glyph's run ended by FFFF, a sequence begun by FFFE.
        if ((b[2] & 0x02) == 0) return chars;
        std::size_t i = 4 + (b[2] & 0x01 ? 512u : 256u) * b[3];
        bool sequence = false;
        for (; i + 1 < b.size(); i += 2) {
            unsigned v = b[i] | b[i + 1] << 8;
            if (v == 0xFFFF)
                sequence = false;
            else if (v == 0xFFFE)
                sequence = true;
            else if (!sequence)
                chars.insert(v);
        }
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572) {
        // PSF2: flag bit 0 gives a table of UTF-8 after the glyphs, each glyph's run ended by
        // FF, a sequence begun by FE.
        if ((le32(b, 12) & 1) == 0) return chars;
        std::size_t i = le32(b, 8) + static_cast<std::size_t>(le32(b, 16)) * le32(b, 20);
        bool sequence = false;
        while (i < b.size()) {
            if (b[i] == 0xFF) {
                sequence = false;
                ++i;
            } else if (b[i] == 0xFE) {
                sequence = true;
                ++i;
            } else {
                char32_t c = 0;
                if (!utf8at(b, i, c)) break;
                if (!sequence) chars.insert(c);
            }
        }
    }
    return chars;
}

std::string hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Every symbol the cells can give in the shape: each colour alone, and each split of a
// cell's pixels between two colours, dark and bright, either one ranked higher.
std::set<char32_t> cellsymbols(pc::cellshape shape) {
    std::set<char32_t> used;
    pc::cellgrid grid = pc::gridof(shape);
    const unsigned masks = 1u << (grid.across * grid.down);
    pc::colourrank rank{};
    for (int c = 1; c < 16; ++c) rank[static_cast<std::size_t>(c)] = (c * 7) % 15 + 1;
    for (int a = 0; a < 16; ++a)
        for (int b : {0, 4, 14})
            for (unsigned mask = 0; mask < masks; ++mask) {
                std::uint8_t pixels[8];
                for (int i = 0; i < grid.across * grid.down; ++i)
                    pixels[i] = static_cast<std::uint8_t>(mask >> i & 1 ? a : b);
                used.insert(pc::cellfor(pixels, grid.across, shape, rank).glyph);
            }
    return used;
}

// The console's usual fonts: TERM=linux (also away from the console itself, as over ssh),
// with a UTF-8 locale and without, and a virtual terminal TERM misnames, loaded with them.
TEST(terminalconsolefont, theusualfontsdraweverycellsymbol) {
    int fonts = 0;
    for (const char* name : {"Lat15-Fixed16", "Uni2-Fixed16"}) {
        std::vector<std::uint8_t> bytes;
        if (!readgzip(std::string(fontfolder) + name + ".psf.gz", bytes)) continue;
        ++fonts;
        std::set<char32_t> has = fontcharacters(bytes);
        // The table is read right: the font has the printable ASCII and, as the console shows,
        // none of the quadrants.
        ASSERT_GT(has.size(), 200u) << name;
        for (char32_t c = U' '; c <= U'~'; ++c) ASSERT_TRUE(has.count(c)) << name << " " << hex(c);
        EXPECT_FALSE(has.count(U'\u2596')) << name;

        std::vector<char32_t> table(has.begin(), has.end());
        const pc::consoleblocks loaded = pc::blocksinfont(table.data(), table.size());
        for (pc::cellshape shape :
             {pc::choosecellshape(nullptr, "linux", nullptr, false, true, pc::consoleblocks::none),
              pc::choosecellshape(nullptr, "linux", nullptr, false, false, loaded),
              pc::choosecellshape(nullptr, "xterm-256color", nullptr, false, true, loaded)})
            for (char32_t c : cellsymbols(shape))
                EXPECT_TRUE(has.count(c))
                    << name << " lacks " << hex(c) << ", shape " << static_cast<int>(shape);
    }
    if (fonts == 0) GTEST_SKIP() << "console-setup's fonts are not installed in " << fontfolder;
}

// Any console-setup font loaded on the console: the cells keep to what it draws, and the
// half blocks are used where it has them.
TEST(terminalconsolefont, everyfontloadeddrawsthecells) {
    DIR* folder = opendir(fontfolder);
    if (folder == nullptr) GTEST_SKIP() << "no " << fontfolder;
    int fonts = 0, withhalves = 0;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".psf.gz") != 0) continue;
        std::vector<std::uint8_t> bytes;
        if (!readgzip(std::string(fontfolder) + name, bytes)) continue;
        std::set<char32_t> has = fontcharacters(bytes);
        if (has.size() < 95) continue;  // no Unicode table, or not the console's
        ++fonts;
        std::vector<char32_t> table(has.begin(), has.end());
        const pc::consoleblocks loaded = pc::blocksinfont(table.data(), table.size());
        const pc::cellshape shape =
            pc::choosecellshape(nullptr, "linux", nullptr, false, true, loaded);
        if (shape == pc::cellshape::half) ++withhalves;
        for (char32_t c : cellsymbols(shape))
            EXPECT_TRUE(has.count(c)) << name << " lacks " << hex(c);
    }
    closedir(folder);
    if (fonts == 0) GTEST_SKIP() << "console-setup's fonts are not installed in " << fontfolder;
    EXPECT_GT(withhalves, 0) << "no font of " << fonts << " drawn in half blocks";
}

}  // namespace
