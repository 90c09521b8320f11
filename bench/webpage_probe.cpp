// A shown page of the word show, timed where it runs: the three strokes of a grown word drawn
// on the hidden page, the page put on view, brought into the machine's picture and its changed
// part turned into the canvas's pixels, as the web page does it. Built natively and for WebAssembly
// (bench/CMakeLists.txt), run by bench/web.sh, so the two builds are compared on the very same
// work. Prints the median microseconds of a page.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/display/web/canvas.h"
#include "platform/display/window/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace {

constexpr const char* word = "HELLO";
constexpr int pagesaround = 40;
constexpr int rounds = 25;

pc::machinepicture picture;
std::array<std::uint32_t, 640 * 480> canvas;

void showpage() {
    pc::setactivepage(1);
    pc::setusercharsize(70, 20, 70, 20);
    pc::settextstyle(1, 0, 0);
    pc::setcolor(4);
    pc::outtext(word);
    pc::setusercharsize(69, 20, 69, 20);
    pc::settextstyle(1, 0, 0);
    pc::outtext(word);
    pc::setcolor(14);
    pc::outtext(word);
    pc::setvisualpage(1);
    pc::area changed;
    picture.update(0, changed);
    if (picture.pixels.size() > canvas.size()) return;
    pc::canvasarea(picture.pixels.data(), picture.width, changed, canvas.data());
}

}  // namespace

int main() {
    pc::resetmachine(pc::adapter::vga);
    pc::registerbgidriver(pc::cgadriverimage);
    pc::registerbgidriver(pc::egavgadriverimage);
    pc::registerbgifont(pc::triplexfontimage);
    pc::registerbgifont(pc::sansseriffontimage);
    std::int16_t driver = 0, mode = 0;
    pc::initgraph(&driver, &mode, "");
    if (pc::graphresult() != 0) {
        std::fprintf(stderr, "webpage_probe: no graphics\n");
        return 1;
    }
    pc::settextjustify(1, 1);
    pc::moveto(pc::getmaxx() / 2, pc::getmaxy() / 3);
    for (int i = 0; i < pagesaround; ++i) showpage();  // warm: the engine compiles its best code
    std::vector<double> perpage;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < pagesaround; ++i) showpage();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        perpage.push_back(took.count() / pagesaround);
    }
    std::sort(perpage.begin(), perpage.end());
    std::printf("%.1f %u\n", perpage[perpage.size() / 2], unsigned(canvas[640 * 160 + 320] & 0xFF));
    return 0;
}
