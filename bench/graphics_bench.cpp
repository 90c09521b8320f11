// Stroked text: outtext at a small and a large size, one whole shown page of a growing word at
// its last size, and cairo drawing the very same segments (no antialiasing, 1-pixel lines)
// for comparison; and a paced page shown, held or let pass.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/strokedtext.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"

namespace {

constexpr const char* word = "HELLO";

void opengraphics() {
    static bool registered = false;
    pc::closegraph();
    pc::resetmachine(pc::adapter::vga);
    if (!registered) {
        pc::registerbgidriver(pc::cgadriverimage);
        pc::registerbgidriver(pc::egavgadriverimage);
        pc::registerbgifont(pc::triplexfontimage);
        pc::registerbgifont(pc::sansseriffontimage);
        registered = true;
    }
    std::int16_t driver = 0, mode = 0;
    pc::initgraph(&driver, &mode, "");
    pc::settextjustify(1, 1);
    pc::moveto(pc::getmaxx() / 2, pc::getmaxy() / 3);
}

void setsize(int twentieths) {
    pc::setusercharsize(twentieths, 20, twentieths, 20);
    pc::settextstyle(1, 0, 0);
}

std::vector<pc::strokesegment> strokes() {
    std::vector<pc::strokesegment> s(4096);
    s.resize(static_cast<std::size_t>(pc::textstrokes(word, s.data(), static_cast<int>(s.size()))));
    return s;
}

void ourtext(benchmark::State& state) {
    opengraphics();
    setsize(static_cast<int>(state.range(0)));
    pc::setcolor(14);
    for (auto _ : state) {
        pc::outtext(word);
        benchmark::ClobberMemory();
    }
    state.counters["segments"] = static_cast<double>(strokes().size());
}

// One step of one page as the show draws it: the shadow over the size before, the new size in
// the shadow colour and again in the foreground colour, then the page shown.
void ourpage(benchmark::State& state) {
    opengraphics();
    for (auto _ : state) {
        pc::setactivepage(1);
        setsize(68);
        pc::setusercharsize(70, 20, 70, 20);
        pc::setcolor(4);
        pc::outtext(word);
        pc::settextstyle(1, 0, 0);
        pc::setusercharsize(69, 20, 69, 20);
        pc::outtext(word);
        pc::setcolor(14);
        pc::outtext(word);
        pc::setvisualpage(1);
        benchmark::ClobberMemory();
    }
}

struct cairopage {
    cairo_surface_t* surface;
    cairo_t* cr;
    cairopage() {
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, pc::getmaxx() + 1, pc::getmaxy() + 1);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 1.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    }
    ~cairopage() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // An A8 surface has no colours: every drawing is opaque, as a page's colour index is.
    void draw(const std::vector<pc::strokesegment>& s) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1.0);
        for (const pc::strokesegment& g : s) {
            cairo_move_to(cr, g.x0 + 0.5, g.y0 + 0.5);
            cairo_line_to(cr, g.x1 + 0.5, g.y1 + 0.5);
        }
        cairo_stroke(cr);
    }
};

void cairotext(benchmark::State& state) {
    opengraphics();
    setsize(static_cast<int>(state.range(0)));
    std::vector<pc::strokesegment> s = strokes();
    cairopage page;
    for (auto _ : state) {
        page.draw(s);
        cairo_surface_flush(page.surface);
        benchmark::ClobberMemory();
    }
    state.counters["segments"] = static_cast<double>(s.size());
}

void cairoshowpage(benchmark::State& state) {
    opengraphics();
    setsize(68);
    std::vector<pc::strokesegment> shadow = strokes();
    setsize(70);
    std::vector<pc::strokesegment> grown = strokes();
    cairopage page;
    for (auto _ : state) {
        page.draw(shadow);
        page.draw(grown);
        page.draw(grown);
        cairo_surface_flush(page.surface);
        benchmark::ClobberMemory();
    }
}

// A watched show's page that looks like the picture on view passes at once; one that changes
// it stays on view its 25 ms. Pacing observes the shown pages here as on a watched display.
void pacedpage(benchmark::State& state) {
    opengraphics();
    const bool changes = state.range(0) != 0;
    pc::forgetpacing();
    pc::observe(pc::moment::pageshown, pc::holdpage);
    std::uint8_t colour = 1;
    for (auto _ : state) {
        if (changes) pc::machine().pages[0][0] = colour++;
        pc::setvisualpage(0);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(ourtext)->Name("outtext/HELLO")->Arg(3)->Arg(71)->ArgName("twentieths");
BENCHMARK(cairotext)->Name("cairo/HELLO")->Arg(3)->Arg(71)->ArgName("twentieths");
BENCHMARK(ourpage)->Name("shownpage/HELLO/68+70");
BENCHMARK(cairoshowpage)->Name("cairo/shownpage/HELLO/68+70");
BENCHMARK(pacedpage)->Name("pacedpage/samepicture")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(pacedpage)
    ->Name("pacedpage/changed")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

BENCHMARK_MAIN();
