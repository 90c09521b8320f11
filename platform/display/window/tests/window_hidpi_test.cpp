// The built wordshow in a window on a desktop of two pixels a point: the window's drawable has
// the output's real pixels, twice its size in points, and the page is drawn at those pixels,
// not at the points and then enlarged, whichever way the window draws. Skipped only when the
// desktop (sway, grim) cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/display/window/tests/window_programtest.h"
#include "platform/display/window/tests/window_waylandsession.h"
#include "platform/display/window/tests/window_xsession.h"
#include "tests/support/builtprograms.h"

namespace {

constexpr std::uint32_t black = 0x000000, white = 0xFFFFFF;

struct hidpicase {
    const char* name;
    std::vector<std::string> env;
};

void PrintTo(const hidpicase& c, std::ostream* out) { *out << c.name; }

// The program's own choice of renderer, and the processor way, which scales on its own.
const hidpicase cases[] = {
    {"ownchoice", {}},
    {"processor", {"SDL_RENDER_DRIVER=software"}},
};

// The largest of the pairs of numbers a pattern finds in the client's protocol log.
std::pair<int, int> largest(const std::string& log, const std::regex& pattern) {
    std::pair<int, int> most{0, 0};
    for (auto m = std::sregex_iterator(log.begin(), log.end(), pattern);
         m != std::sregex_iterator(); ++m)
        most = std::max(most, {std::stoi((*m)[1]), std::stoi((*m)[2])});
    return most;
}

class windowhidpi : public ::testing::TestWithParam<hidpicase> {
protected:
    static void SetUpTestSuite() {
        desk = new waylandsession;
        if (!desk->start(skipwhy)) {
            delete desk;
            desk = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete desk;
        desk = nullptr;
    }

    void SetUp() override {
        if (!desk) GTEST_SKIP() << skipwhy;
        dir = tempdir();
        ASSERT_FALSE(dir.empty());
        std::ofstream(dir + "/WORD.DAT", std::ios::binary)
            << wordrecord("HELLO", "1", "14") + "\x1A";
    }

    // The program is killed at the end: its end is the X suites' business, and the desktop's
    // GL libraries leave allocations behind at exit that a sanitizer build would report.
    void TearDown() override {
        if (pid > 0) waitexit(pid, 0);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    static inline waylandsession* desk = nullptr;
    static inline std::string skipwhy;
    std::string dir;
    pid_t pid = -1;
};

// CGA's 640x200 page goes into 1280x960 pixels: exactly two pixels across, 4.8 down. Drawn at
// the points (640x480) and doubled, every softened row of a horizontal edge comes in a pair.
TEST_P(windowhidpi, thepageisdrawnatthedrawablesrealpixels) {
    std::vector<std::string> env = desk->clientenv();
    env.insert(env.end(),
               {"WORDSHOW_DISPLAY=window", "WORDSHOW_ADAPTER=cga", "WAYLAND_DEBUG=client"});
    env.insert(env.end(), GetParam().env.begin(), GetParam().env.end());
    pid = spawn(std::string(builtprograms()) + "/wordshow", dir, env);
    ASSERT_GT(pid, 0);

    int w = 0, h = 0;
    std::vector<std::uint32_t> shot;
    auto lit = [&] { return std::count(shot.begin(), shot.end(), white); };
    // The word must grow to a size first: a sanitizer build drawing on the processor of a
    // loaded machine of two cores can take longer than the suite's usual limit to get there.
    ASSERT_TRUE(eventually(
        [&] {
            shot = desk->grab(w, h);
            return lit() >= 2000;
        },
        4 * windowtimeout_ms))
        << "no word shown; " << lit()
        << " white pixels; stderr begins: " << readfile(dir + "/stderr.txt").substr(0, 3000);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 960);
    auto px = [&](int x, int y) { return shot[static_cast<std::size_t>(y) * w + x]; };
    auto blended = [&](int x, int y) { return px(x, y) != black && px(x, y) != white; };

    int unequalpairs = 0, doublesoft = 0, minx = w, maxx = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x % 2 == 0 && px(x, y) != px(x + 1, y)) ++unequalpairs;
            if (y + 1 < h && blended(x, y) && blended(x, y + 1)) ++doublesoft;
            if (px(x, y) != black) {
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
            }
        }
    EXPECT_EQ(unequalpairs, 0) << "a page pixel is not two screen pixels wide";
    EXPECT_EQ(doublesoft, 0)
        << "a horizontal edge is softened over two screen pixels: an enlargement";
    // The page fills the whole drawable: the word grows half-way across its 1280 pixels.
    EXPECT_NEAR((minx + maxx) / 2, 640, 64) << "the word spans x " << minx << ".." << maxx;

    // The client's protocol log: the size the desktop gave the window, and what it drew.
    std::string log = readfile(dir + "/stderr.txt");
    auto points = largest(log, std::regex(R"(xdg_toplevel@\d+\.configure\((\d+), (\d+),)"));
    auto drawn = largest(
        log,
        std::regex(
            R"((?:create_buffer\(new id wl_buffer@\d+, \d+|create_immed\(new id wl_buffer@\d+), (\d+), (\d+),)"));
    EXPECT_EQ(points, std::make_pair(640, 480));
    EXPECT_EQ(drawn, std::make_pair(2 * points.first, 2 * points.second));
    EXPECT_NE(log.find("set_buffer_scale(2)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(renderers, windowhidpi, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
