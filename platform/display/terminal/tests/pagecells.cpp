// One recorded page (an indexed PNG of the recorder) as terminal cells, made either by the
// terminal display's own symbol selection or by libchafa's, written to standard output as
// the bytes a terminal would receive. With a repeat count, the time per page goes to
// standard error. The same page through both lets a screenshot and an OCR reader compare them.
// Usage: pagecells <page.png> <cols> <rows> <method> [repeat]
//   method: half, quadrants, sextants, braille, or (built with libchafa) any of them after
//   "chafa-"
#ifdef WORDSHOW_CHAFA
#include <chafa.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/terminal/colour.h"
#include "platform/display/terminal/frame.h"
#include "platform/display/terminal/scaler.h"
#include "platform/machine/machine.h"
#include "tests/support/recordedpage.h"

namespace {

// A name that matches none of the others, a misspelt one included, selects quadrants without an
// error.
pc::cellshape shapenamed(const std::string& name) {
    if (name == "half") return pc::cellshape::half;
    if (name == "sextants") return pc::cellshape::sextants;
    if (name == "braille") return pc::cellshape::braille;
    return pc::cellshape::quadrants;
}

double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

#ifdef WORDSHOW_CHAFA
ChafaSymbolTags tagsof(pc::cellshape shape) {
    switch (shape) {
    case pc::cellshape::half:
        return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_SPACE);
    case pc::cellshape::sextants:
        return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SEXTANT | CHAFA_SYMBOL_TAG_HALF |
                                            CHAFA_SYMBOL_TAG_SPACE);
    case pc::cellshape::braille:
        return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BRAILLE | CHAFA_SYMBOL_TAG_SPACE);
    default: break;
    }
    return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_HALF |
                                        CHAFA_SYMBOL_TAG_SPACE);
}

#endif

// The display's own path: as the terminal front-end composes and writes a page.
std::string ownpath(const recordedpage& p, int cols, int rows, pc::cellshape shape, int repeat) {
    pc::resetmachine(pc::adapter::vga);
    pc::machinestate& m = pc::machine();
    m.graphics = true;
    m.geometry = {p.width, p.height, 16, 2};
    m.pages[0] = p.pixels;
    m.visualpage = 0;
    pc::termframe next, shown;
    next.resize(cols, rows);
    std::string out;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < (repeat > 0 ? repeat : 1); ++i) {
        out.clear();
        shown = pc::termframe{};
        pc::composepage(m, next, shape);
        pc::writeframe(next, shown, pc::colourdepth::direct, out);
    }
    if (repeat > 0)
        std::fprintf(stderr, "%.3f ms a page, %zu bytes\n",
                     ms(std::chrono::steady_clock::now() - start) / repeat, out.size());
    return "\x1b[2J" + out;
}

#ifdef WORDSHOW_CHAFA
// libchafa's: the page as RGBA in the VGA's colours, fitted at 4:3 like the display's.
std::string chafapath(const recordedpage& p, int cols, int rows, pc::cellshape shape, int repeat) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(p.width) * p.height * 4);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        std::uint32_t c = pc::pccolours[p.pixels[i] & 15];
        rgba[i * 4] = static_cast<std::uint8_t>(c >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(c);
        rgba[i * 4 + 3] = 255;
    }
    int pcols = 0, prows = 0;
    pc::picturesize(cols, rows, pcols, prows);
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(symbols, tagsof(shape));
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, pcols, prows);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(config, symbols);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    GString* printed = nullptr;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < (repeat > 0 ? repeat : 1); ++i) {
        if (printed != nullptr) g_string_free(printed, TRUE);
        chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), p.width,
                                     p.height, p.width * 4);
        printed = chafa_canvas_print(canvas, nullptr);
    }
    if (repeat > 0)
        std::fprintf(stderr, "%.3f ms a page, %zu bytes\n",
                     ms(std::chrono::steady_clock::now() - start) / repeat, printed->len);
    // Each printed row placed where the display would put it.
    std::string out = "\x1b[0m\x1b[2J";
    int left = (cols - pcols) / 2, top = (rows - prows) / 2, row = 0;
    std::string text(printed->str, printed->len);
    std::size_t at = 0;
    while (at < text.size() && row < prows) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        char move[32];
        std::snprintf(move, sizeof move, "\x1b[%d;%dH", top + row + 1, left + 1);
        out += move;
        out.append(text, at, end - at);
        at = end + 1;
        ++row;
    }
    out += "\x1b[0m";
    g_string_free(printed, TRUE);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(symbols);
    return out;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: pagecells <page.png> <cols> <rows> <method> [repeat]\n");
        return 2;
    }
    recordedpage p;
    if (!readrecordedpage(argv[1], p)) {
        std::fprintf(stderr, "pagecells: cannot read %s as an indexed page\n", argv[1]);
        return 1;
    }
    int cols = std::atoi(argv[2]), rows = std::atoi(argv[3]);
    std::string method = argv[4];
    int repeat = argc > 5 ? std::atoi(argv[5]) : 0;
    bool chafa = method.rfind("chafa-", 0) == 0;
    pc::cellshape shape = shapenamed(chafa ? method.substr(6) : method);
#ifdef WORDSHOW_CHAFA
    std::string out =
        chafa ? chafapath(p, cols, rows, shape, repeat) : ownpath(p, cols, rows, shape, repeat);
#else
    if (chafa) {
        std::fprintf(stderr, "pagecells: built without libchafa\n");
        return 2;
    }
    std::string out = ownpath(p, cols, rows, shape, repeat);
#endif
    if (repeat == 0) std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
