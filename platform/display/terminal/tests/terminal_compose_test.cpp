// Choices the terminal display makes: the shrunk page, the picture size, the cursor shape and
// the colour depth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/terminal/colour.h"
#include "platform/display/terminal/scaler.h"
#include "platform/display/terminal/textcells.h"

namespace {

// Rows of a small page as digits/letters (0-9, a-f), '.' for black.
std::vector<std::uint8_t> page(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> p;
    for (const std::string& r : rows)
        for (char c : r) p.push_back(c == '.' ? 0 : static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
    return p;
}

std::vector<std::string> picture(const std::vector<std::uint8_t>& p, int w) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < p.size(); i += static_cast<std::size_t>(w)) {
        std::string r;
        for (int x = 0; x < w; ++x) r += p[i + x] == 0 ? '.' : "0123456789abcdef"[p[i + x]];
        rows.push_back(r);
    }
    return rows;
}

TEST(terminalcompose, shrinkingkeepsthinstrokes) {
    struct { const char* what; std::vector<std::string> in; std::vector<std::string> out; } table[] = {
        {"a one-pixel line in each block survives",
         {"1...", "1...", "...2", "...2"}, {"1.", ".2"}},
        {"the most frequent stroke colour wins, black never does",
         {"3344", "3.44", "....", "...."}, {"34", ".."}},
        {"a single pixel in a black block",
         {"....", ".e..", "....", "...."}, {"e.", ".."}},
    };
    for (const auto& t : table) {
        std::vector<std::uint8_t> in = page(t.in), out(4);
        pc::scalepage(in.data(), 4, 4, out.data(), 2, 2);
        EXPECT_EQ(picture(out, 2), t.out) << t.what;
    }
}

TEST(terminalcompose, picturesizekeepsfourbythree) {
    struct { int cols, rows, w, h; } table[] = {
        {100, 30, 80, 60}, {80, 25, 66, 49}, {200, 50, 133, 99}, {40, 100, 40, 30},
    };
    for (const auto& t : table) {
        int w = 0, h = 0;
        pc::picturesize(t.cols, t.rows, w, h);
        EXPECT_EQ(w, t.w) << t.cols << "x" << t.rows;
        EXPECT_EQ(h, t.h) << t.cols << "x" << t.rows;
        EXPECT_LE(w, t.cols);
        EXPECT_LE(h, 2 * t.rows);
    }
}

TEST(terminalcompose, cursorshapes) {
    struct { std::uint8_t start, end; bool visible; pc::cursorstyle style; } table[] = {
        {6, 7, true, pc::cursorstyle::underline},   // the CGA's usual cursor
        {13, 14, true, pc::cursorstyle::underline}, // the VGA's
        {0, 7, true, pc::cursorstyle::block},
        {4, 7, true, pc::cursorstyle::block},
        {0x20, 7, false, pc::cursorstyle::block},   // bit 5: no cursor
        {0x26, 7, false, pc::cursorstyle::underline},
        {8, 7, false, pc::cursorstyle::underline},  // start below end
    };
    for (const auto& t : table) {
        pc::termcursor c = pc::cursorfor(t.start, t.end);
        EXPECT_EQ(c.visible, t.visible) << +t.start << "," << +t.end;
        if (t.visible) {
            EXPECT_EQ(c.style, t.style) << +t.start << "," << +t.end;
        }
    }
}

TEST(terminalcompose, colourdepth) {
    struct { const char* colorterm; bool direct; int colours; pc::colourdepth want; } table[] = {
        {"truecolor", false, 8, pc::colourdepth::direct},
        {"24bit", false, -1, pc::colourdepth::direct},
        {nullptr, true, 256, pc::colourdepth::direct},
        {nullptr, false, 256, pc::colourdepth::palette256},
        {"", false, 88, pc::colourdepth::ansi16},
        {nullptr, false, -1, pc::colourdepth::ansi16},
    };
    for (const auto& t : table)
        EXPECT_EQ(pc::choosecolourdepth(t.colorterm, t.direct, t.colours), t.want)
            << (t.colorterm ? t.colorterm : "(none)") << " " << t.direct << " " << t.colours;
}

TEST(terminalcompose, sgrcolours) {
    struct { pc::colourdepth depth; int colour; bool bg; const char* sgr; } table[] = {
        {pc::colourdepth::direct, 6, false, "38;2;170;85;0"},
        {pc::colourdepth::direct, 15, true, "48;2;255;255;255"},
        {pc::colourdepth::palette256, 4, false, "38;5;124"},
        {pc::colourdepth::palette256, 8, true, "48;5;240"},
        {pc::colourdepth::ansi16, 1, false, "34"},
        {pc::colourdepth::ansi16, 14, true, "103"},
    };
    for (const auto& t : table) {
        char out[17];
        std::size_t n = pc::sgrcolour(t.depth, t.colour, t.bg, out);
        EXPECT_EQ(std::string(out, n), t.sgr);
    }
}

}  // namespace
