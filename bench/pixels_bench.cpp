// A whole graphics page as sixel for an 80 x 25 terminal of 6 x 13 cells (433 x 325 pixels in
// 25 bands), the page holding a word at its last size over its trail: our scaling and
// encoder, and libchafa encoding the very same scaled bands. bytes: the page's sixel size.
#include <benchmark/benchmark.h>
#include <chafa.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/terminal/pixels.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace {

constexpr const char* word = "HELLO";

// The page the show shows when HELLO has grown to its last size.
const std::vector<std::uint8_t>& showpage() {
    // Drawn once and kept for both benchmarks. Only the first call resets the machine and enters
    // graphics mode, so a caller must call this before it reads the machine's geometry.
    static std::vector<std::uint8_t> page;
    if (!page.empty()) return page;
    pc::resetmachine(pc::adapter::vga);
    pc::registerbgidriver(pc::egavgadriverimage);
    pc::registerbgifont(pc::triplexfontimage);
    std::int16_t driver = 0, mode = 0;
    pc::initgraph(&driver, &mode, "");
    pc::settextjustify(1, 1);
    pc::moveto(pc::getmaxx() / 2, pc::getmaxy() / 3);
    // The scale is size / 20, so the word grows from 0.2 to 3.5 times. Nothing is cleared between
    // steps: sizes 4 to 69 leave the trail in colour 4, and only size 70 is drawn in colour 14.
    for (int size = 4; size <= 70; ++size) {
        pc::setusercharsize(size, 20, size, 20);
        pc::settextstyle(1, 0, 0);
        pc::setcolor(size < 70 ? 4 : 14);
        pc::outtext(word);
    }
    const pc::machinestate& m = pc::machine();
    // A copy, so the picture no longer depends on what the machine's pages hold later.
    page = m.pages[static_cast<std::size_t>(m.activepage)];
    return page;
}

// The page cut into bands one cell high, scaled when the object is made and so ahead of any
// timing.
struct scaled {
    pc::pictureplace place = pc::placepixels(80, 25, 6, 13);
    std::vector<std::vector<std::uint8_t>> bands;
    scaled() {
        const std::vector<std::uint8_t>& page = showpage();
        const pc::pagegeometry& g = pc::machine().geometry;
        pc::pixelscratch scratch;
        for (int b = 0; b < place.bands(); ++b) {
            // Each band has room for a full cell height, here 433 * 13 = 5629 bytes, one colour
            // index per pixel.
            bands.emplace_back(static_cast<std::size_t>(place.width * place.cellheight));
            pc::scaleband(scratch, page.data(), g.width, g.height, g.colors, place, b, true,
                          bands.back().data());
        }
    }
};

void oursixelpage(benchmark::State& state) {
    const std::vector<std::uint8_t>& page = showpage();
    // Read after showpage(), whose first call sets the graphics mode this geometry describes.
    const pc::pagegeometry g = pc::machine().geometry;
    pc::pictureplace place = pc::placepixels(80, 25, 6, 13);
    std::vector<std::uint8_t> band(static_cast<std::size_t>(place.width * place.cellheight));
    std::string out;
    pc::pixelscratch scratch;
    for (auto _ : state) {
        // Emptied for every page, so the size reported at the end is that of one page and not of
        // all iterations.
        out.clear();
        for (int b = 0; b < place.bands(); ++b) {
            pc::scaleband(scratch, page.data(), g.width, g.height, g.colors, place, b, true,
                          band.data());
            pc::sixelimage(scratch, band.data(), place.width, pc::bandheight(place, b), out);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}

// libchafa given the bands already scaled (its own scaling left out, to its advantage).
void chafasixelpage(benchmark::State& state) {
    scaled s;
    // A fixed environment in place of the real one, so the sequences libchafa picks do not depend
    // on where the benchmark is run. The list ends with a null pointer.
    gchar* environment[] = {const_cast<gchar*>("TERM=foot"), nullptr};
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
    std::vector<std::vector<std::uint8_t>> rgba;
    for (const auto& b : s.bands) {
        rgba.emplace_back(b.size() * 4);
        for (std::size_t i = 0; i < b.size(); ++i) {
            // The colour is packed as 0xRRGGBB: 0xAA5500 becomes the bytes AA, 55, 00 and an
            // opaque FF. This conversion stays outside the timed loop.
            std::uint32_t c = pc::registercolour(b[i]);
            rgba.back()[4 * i] = static_cast<std::uint8_t>(c >> 16);
            rgba.back()[4 * i + 1] = static_cast<std::uint8_t>(c >> 8);
            rgba.back()[4 * i + 2] = static_cast<std::uint8_t>(c);
            rgba.back()[4 * i + 3] = 255;
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int b = 0; b < s.place.bands(); ++b) {
            int h = pc::bandheight(s.place, b);
            // Configuration, canvas and text are made and released for each band, so their cost is
            // part of the measured time.
            ChafaCanvasConfig* config = chafa_canvas_config_new();
            chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
            chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
            chafa_canvas_config_set_cell_geometry(config, s.place.cellwidth, s.place.cellheight);
            // Columns are rounded up to cover the whole width: (433 + 5) / 6 = 73. The canvas is
            // one row high because a band is one cell high.
            chafa_canvas_config_set_geometry(
                config, (s.place.width + s.place.cellwidth - 1) / s.place.cellwidth, 1);
            ChafaCanvas* canvas = chafa_canvas_new(config);
            chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED,
                                         rgba[static_cast<std::size_t>(b)].data(), s.place.width, h,
                                         s.place.width * 4);
            GString* text = chafa_canvas_print(canvas, info);
            // The length is added before the string is freed; TRUE frees its characters too.
            bytes += text->len;
            g_string_free(text, TRUE);
            chafa_canvas_unref(canvas);
            chafa_canvas_config_unref(config);
        }
    }
    chafa_term_info_unref(info);
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(oursixelpage)->Unit(benchmark::kMillisecond);
BENCHMARK(chafasixelpage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
