// The animated GIF recording, read back with giflib: every frame, drawn over the ones before
// it, is the screen that was shown, for as long as it was on view.
#include <gtest/gtest.h>

#include <ostream>

#include <gif_lib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/palette.h"
#include "platform/record/gif.h"

namespace {

using namespace pc;

long fakenow = 0;
long fakeclock() { return fakenow; }

// A screen: rows of colour numbers, one character per pixel ('0'..'9', 'a'..'f').
struct screen {
    std::vector<std::string> rows;
    long shownat_ms;
    bool keywait = false;
};

struct shownpicture {
    std::vector<std::string> rows;
    int delay_cs;
};

std::vector<std::uint8_t> pixelsof(const screen& s) {
    std::vector<std::uint8_t> p;
    for (const std::string& row : s.rows)
        for (char c : row) p.push_back(std::uint8_t(c <= '9' ? c - '0' : c - 'a' + 10));
    return p;
}

// Colour numbers back from the GIF's colours (the recording keeps the adapter's palette).
char colornumber(const GifColorType& c) {
    const rgb* palette = graphicspalette(16);
    for (int i = 0; i < 16; ++i)
        if (palette[i].r == c.Red && palette[i].g == c.Green && palette[i].b == c.Blue)
            return "0123456789abcdef"[i];
    return '?';
}

class gifrecordingtest : public ::testing::Test {
protected:
    std::string path =
        ::testing::TempDir() + "record_gif_test_" + std::to_string(::getpid()) + ".gif";
    void TearDown() override { std::remove(path.c_str()); }

    void record(const std::vector<screen>& screens, long end_ms) {
        auto target = makegifrecording(path, fakeclock);
        for (const screen& s : screens) {
            fakenow = s.shownat_ms;
            std::vector<std::uint8_t> pixels = pixelsof(s);
            screenimage image{pixels.data(), int(s.rows[0].size()), int(s.rows.size()),
                              graphicspalette(16), 16};
            image.keywait = s.keywait;
            ASSERT_TRUE(target->write(image));
        }
        fakenow = end_ms;
    }

    // The frames as a viewer shows them, and the rectangles written.
    std::vector<shownpicture> playback(std::vector<GifImageDesc>* written = nullptr) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        EXPECT_NE(gif, nullptr) << GifErrorString(error);
        if (gif == nullptr) return {};
        EXPECT_EQ(DGifSlurp(gif), GIF_OK);
        std::vector<std::string> canvas(gif->SHeight, std::string(gif->SWidth, '?'));
        std::vector<shownpicture> shown;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            const GifImageDesc& d = image.ImageDesc;
            const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x)
                    canvas[d.Top + y][d.Left + x] =
                        colornumber(map->Colors[image.RasterBits[y * d.Width + x]]);
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
            shown.push_back({canvas, control.DelayTime});
            if (written != nullptr) written->push_back(d);
        }
        DGifCloseFile(gif, &error);
        return shown;
    }
};

std::string describe(const std::vector<shownpicture>& shown) {
    std::string out;
    for (const shownpicture& p : shown) {
        out += "frame, " + std::to_string(p.delay_cs) + " cs:\n";
        for (const std::string& row : p.rows) out += "  " + row + "\n";
    }
    return out;
}

TEST_F(gifrecordingtest, eachframeisthescreenshownforitstimeonview) {
    // Pages 100 ms apart, then one that stays 340 ms until the end.
    record({{{"0120", "3456"}, 0}, {{"0120", "34f6"}, 100}, {{"7777", "7777"}, 200}}, 540);
    const std::vector<shownpicture> shown = playback();
    ASSERT_EQ(shown.size(), 3u) << describe(shown);
    EXPECT_EQ(shown[0].rows, (std::vector<std::string>{"0120", "3456"}));
    EXPECT_EQ(shown[1].rows, (std::vector<std::string>{"0120", "34f6"}));
    EXPECT_EQ(shown[2].rows, (std::vector<std::string>{"7777", "7777"}));
    EXPECT_EQ(shown[0].delay_cs, 10);
    EXPECT_EQ(shown[1].delay_cs, 10);
    EXPECT_EQ(shown[2].delay_cs, 34);
}

TEST_F(gifrecordingtest, onlythechangedrectangleiswritten) {
    record({{{"0000", "0000", "0000"}, 0}, {{"0000", "00a0", "0b00"}, 100}}, 200);
    std::vector<GifImageDesc> written;
    const std::vector<shownpicture> shown = playback(&written);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(
        (std::vector<int>{written[0].Left, written[0].Top, written[0].Width, written[0].Height}),
        (std::vector<int>{0, 0, 4, 3}));
    EXPECT_EQ(
        (std::vector<int>{written[1].Left, written[1].Top, written[1].Width, written[1].Height}),
        (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(shown[1].rows, (std::vector<std::string>{"0000", "00a0", "0b00"})) << describe(shown);
}

struct timingcase {
    const char* name;
    std::vector<screen> screens;
    long end_ms;
    std::vector<int> delays_cs;
};
void PrintTo(const timingcase& c, std::ostream* os) { *os << c.name; }

class giftiming : public gifrecordingtest, public ::testing::WithParamInterface<timingcase> {};

TEST_P(giftiming, delays) {
    const timingcase& c = GetParam();
    record(c.screens, c.end_ms);
    std::vector<int> delays;
    for (const shownpicture& p : playback()) delays.push_back(p.delay_cs);
    EXPECT_EQ(delays, c.delays_cs) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    timing, giftiming,
    ::testing::Values(
        // Drawn faster than a paced machine shows: each page 25 ms, rounded so that the
        // centiseconds add up to the whole (75 ms: 8 cs).
        timingcase{"unpaced pages", {{{"01"}, 0}, {{"10"}, 1}, {{"11"}, 2}}, 3, {3, 2, 3}},
        // The same picture again only lengthens the one on view.
        timingcase{
            "a page shown twice", {{{"01"}, 0}, {{"01"}, 100}, {{"11"}, 200}}, 300, {20, 10}},
        // A screen that waited for a key stays long enough to be read.
        timingcase{"a key wait", {{{"01"}, 0, true}, {{"11"}, 10}}, 20, {150, 3}},
        // A key that took longer than that: the real time.
        timingcase{"a slow key", {{{"01"}, 0, true}, {{"11"}, 4000}}, 4010, {400, 3}}),
    [](const ::testing::TestParamInfo<timingcase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(gifrecordingtest, ascreenofanothersizeisscaledtothepicture) {
    record({{{"0000", "0000"}, 0}, {{"12"}, 100}}, 200);
    const std::vector<shownpicture> shown = playback();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].rows, (std::vector<std::string>{"1122", "1122"})) << describe(shown);
}

TEST_F(gifrecordingtest, anunwritablepathrefusesthescreen) {
    path = "/nonexistent-dir/record.gif";
    auto target = makegifrecording(path, fakeclock);
    std::vector<std::uint8_t> pixels{0, 1};
    screenimage image{pixels.data(), 2, 1, graphicspalette(16), 16};
    EXPECT_FALSE(target->write(image));
    EXPECT_FALSE(target->write(image));
}

}  // namespace
