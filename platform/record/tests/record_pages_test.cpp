// Recording shown pages into a directory of indexed PNG files.
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/tests/graphics_fixture.h"
#include "platform/record/record.h"

namespace {

namespace fs = std::filesystem;
using pc::adapter;

// The defaults describe a file that could not be read: colour type -1 matches no PNG type, and the
// empty vectors fail the tests' size assertions before anything is indexed.
struct pngfile {
    int width = 0, height = 0, colortype = -1, depth = 0;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> pixels;
};

// Reads the image without expanding its palette, so pixels holds colour numbers that can be
// compared with a page of the machine directly. A file that cannot be opened or decoded gives the
// default pngfile.
pngfile readpng(const fs::path& path) {
    pngfile out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this must stand before the first reading
    // call. A fresh pngfile is returned because out may be half filled by then.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return pngfile{};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.colortype = png_get_color_type(png, info);
    out.depth = png_get_bit_depth(png, info);
    png_colorp colors = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colors, &count);
    // Without a palette chunk colors stays null and count 0, which leaves the palette empty.
    out.palette.assign(colors, colors + count);
    // Spreads pixels of fewer than 8 bits to a byte each. A 4-bit row of 640 pixels would
    // otherwise fill only 320 of the 640 bytes set aside for it.
    png_set_packing(png);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        png_read_row(png, out.pixels.data() + y * out.width, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return out;
}

class graphicsrecord : public graphicstest {
protected:
    // The process number and the test's name keep tests that run side by side out of each other's
    // directory. The directory is removed, not created, so the recording has to make it.
    void SetUp() override {
        graphicstest::SetUp();
        dir = fs::temp_directory_path() /
              ("graphics_record_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        setting = dir.string();
    }
    // Recording is switched off before the directory goes, so that nothing more is written there.
    void TearDown() override {
        pc::startrecording(nullptr);
        graphicstest::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string setting;
};

TEST_F(graphicsrecord, everyShownPageIsWrittenAsAnIndexedPng) {
    ASSERT_EQ(open(adapter::ega), pc::grok);
    pc::startrecording(setting.c_str());
    pc::setfillstyle(1, 12);
    pc::setcolor(12);
    const int square[] = {3, 2, 5, 2, 5, 4, 3, 4};
    pc::fillpoly(4, square);  // on page 0
    // Each call counts as a page shown, even the second one for page 1: three calls, three files.
    pc::setvisualpage(0);
    pc::setvisualpage(1);
    pc::setvisualpage(1);

    // A directory is listed in no particular order; the zero-padded names sort by number.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"000001.png", "000002.png", "000003.png"}));

    pngfile first = readpng(dir / "000001.png");
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 350);
    EXPECT_EQ(first.colortype, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(first.palette.size(), 16u);
    EXPECT_EQ(first.palette[12].red, 0xFF);
    EXPECT_EQ(first.palette[12].green, 0x55);
    EXPECT_EQ(first.palette[6].green, 0x55) << "brown";
    ASSERT_EQ(first.pixels.size(), pc::machine().pages[0].size());
    EXPECT_TRUE(first.pixels == pc::machine().pages[0]) << "page 0 as shown";
    // Column 4 of row 3 is the middle of the square from (3, 2) to (5, 4).
    EXPECT_EQ(first.pixels[3 * 640 + 4], 12);

    pngfile second = readpng(dir / "000002.png");
    ASSERT_EQ(second.pixels.size(), first.pixels.size());
    EXPECT_EQ(second.pixels[3 * 640 + 4], 0) << "page 1 was not drawn on";
}

TEST_F(graphicsrecord, twoColourPagesHaveABlackAndWhitePalette) {
    ASSERT_EQ(open(adapter::cga), pc::grok);
    pc::startrecording(setting.c_str());
    pc::setvisualpage(0);
    pngfile shot = readpng(dir / "000001.png");
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 200);
    // The palette has just the mode's two colours, not sixteen, and the assertion guards the
    // indexing below.
    ASSERT_EQ(shot.palette.size(), 2u);
    EXPECT_EQ(shot.palette[1].red, 0xFF);
    EXPECT_EQ(shot.palette[0].blue, 0x00);
}

}  // namespace
