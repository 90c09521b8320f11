// Opening graphics: detection per adapter, registration, driver files, errors, leaving.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/imageformat.h"
#include "platform/graphics/tests/graphics_fixture.h"
#include "platform/machine/videobios.h"

namespace {

namespace fs = std::filesystem;
using pc::adapter;

// Input and expected outcome of one start: fitted is the adapter the machine is powered on with,
// and the rest is what must be found once open() has returned. colors serves twice, since colors -
// 1 is also the colour a drawing must have before any is set.
struct adaptercase {
    adapter fitted;
    int driver, mode;
    int width, height, colors, pages;
    std::uint8_t videomode;
};

class graphicsinit : public graphicstest, public ::testing::WithParamInterface<adaptercase> {};

// open() passes driver 0 to initgraph, which asks for detection, so the driver and mode compared
// here are the ones initgraph wrote back through its pointers.
TEST_P(graphicsinit, detectsTheAdapterAndOpensItsDefaultMode) {
    const adaptercase& c = GetParam();
    // Asserted rather than expected: without an open graphics mode the geometry and pixel checks
    // below would mean nothing.
    ASSERT_EQ(open(c.fitted), pc::grok) << pc::info(c.fitted).name;
    const pc::machinestate& m = pc::machine();
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_TRUE(m.graphics);
    EXPECT_EQ(m.videomode, c.videomode);
    EXPECT_EQ(m.geometry.width, c.width);
    EXPECT_EQ(m.geometry.height, c.height);
    EXPECT_EQ(m.geometry.colors, c.colors);
    EXPECT_EQ(m.geometry.pages, c.pages);

    // Viewport corners are inclusive, so a 640x200 page gives right 639 and bottom 199.
    pc::viewporttype vp{};
    pc::getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, c.width - 1);
    EXPECT_EQ(vp.bottom, c.height - 1);
    EXPECT_EQ(pc::graph.x, 0);
    EXPECT_EQ(pc::graph.y, 0);
    EXPECT_EQ(m.activepage, 0);
    EXPECT_EQ(m.visualpage, 0);

    // The drawing and fill colours start at the largest colour: a filled square shows it.
    const int square[] = {1, 1, 4, 1, 4, 4, 1, 4};
    // No colour or fill style is set first. (2,2) lies inside the square and shows the fill
    // colour, (1,1) is a corner of its outline and shows the drawing colour; both must be 15 with
    // 16 colours and 1 with 2.
    pc::fillpoly(4, square);
    EXPECT_EQ(pixel(0, 2, 2), c.colors - 1) << picture(0, 0, 0, 5, 5);
    EXPECT_EQ(pixel(0, 1, 1), c.colors - 1) << picture(0, 0, 0, 5, 5);
}

// The adapter's name becomes the suffix of the test name, so names must be unique and hold only
// characters GoogleTest accepts there. ega and ega64 share video mode 0x10 and differ in colours
// and pages, so the mode byte alone would not tell them apart.
INSTANTIATE_TEST_SUITE_P(
    adapters, graphicsinit,
    ::testing::Values(adaptercase{adapter::cga, 1, 4, 640, 200, 2, 1, 0x06},
                      adaptercase{adapter::mcga, 2, 5, 640, 480, 2, 1, 0x11},
                      adaptercase{adapter::ega, 3, 1, 640, 350, 16, 2, 0x10},
                      adaptercase{adapter::ega64, 4, 1, 640, 350, 4, 1, 0x10},
                      adaptercase{adapter::egamono, 5, 3, 640, 350, 2, 2, 0x0F},
                      adaptercase{adapter::vga, 9, 2, 640, 480, 16, 2, 0x12}),
    [](const auto& info) { return std::string(pc::info(info.param.fitted).name); });

// A scratch directory that is the current directory while the case runs.
class graphicsfiles : public graphicstest {
protected:
    // The old directory must be read before the change, or TearDown could not return to it.
    // Process id and test name keep cases running in parallel apart, and the first remove_all
    // drops what an earlier process with the same id may have left. Being the current directory,
    // dir is where initgraph looks when its path is empty.
    void SetUp() override {
        graphicstest::SetUp();
        old = fs::current_path();
        dir = fs::temp_directory_path() /
              ("graphics_init_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    // Steps out of the directory before deleting it, so the process isn't left in a directory that
    // no longer exists.
    void TearDown() override {
        graphicstest::TearDown();
        fs::current_path(old);
        fs::remove_all(dir);
    }
    // name may hold a subdirectory, which must exist already because ofstream creates none. Empty
    // bytes still create a file, of length zero.
    void write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A driver image of this layer, as a driver file on disk holds it.
    static std::vector<unsigned char> driverimage(const char* name, int number, int serves) {
        // Zero-filled, so a name shorter than its field is padded with zeros; the two bytes after
        // the field complete the payload. name must fit the field.
        std::vector<unsigned char> bytes(pc::image::headersize + pc::image::drivernamesize + 2, 0);
        std::string n = name;
        std::copy(n.begin(), n.end(), bytes.begin() + pc::image::headersize);
        bytes[pc::image::headersize + pc::image::drivernamesize] = 1;
        bytes[pc::image::headersize + pc::image::drivernamesize + 1] =
            static_cast<unsigned char>(serves);
        // Written once the payload is complete, so that the header describes the final bytes. The
        // length passed leaves the header itself out.
        pc::image::writeheader(bytes.data(), pc::image::kinddriver,
                               static_cast<unsigned char>(number),
                               static_cast<std::uint32_t>(bytes.size() - pc::image::headersize));
        return bytes;
    }
    fs::path old, dir;
};

// A null file and empty bytes are different cases: the first writes nothing, the second an empty
// file, and they must fail with -3 and -4.
struct errorcase {
    const char* title;
    adapter fitted;
    const char* file;  // written before initgraph, null for none
    std::vector<unsigned char> bytes;
    int code;
    const char* message;
};

TEST_F(graphicsfiles, startFailuresGiveTheirCodeAndTextAndLeaveTextMode) {
    std::vector<unsigned char> garbage(300, 0x5A);
    std::vector<unsigned char> toolarge = driverimage("HERC", 7, 7);
    // Grown after the header was made, so only the file is too long: 70000 bytes against the 65536
    // of a segment. It must give -5, not the -4 of an invalid file.
    toolarge.resize(70000, 0);
    std::vector<unsigned char> damaged = driverimage("HERC", 7, 7);
    // Flips one bit of the last payload byte, 7 becoming 6, while the header still describes the
    // undamaged payload.
    damaged.back() ^= 1;
    const errorcase cases[] = {
        {"no adapter", adapter::none, nullptr, {}, -2, "Graphics hardware not detected"},
        {"text-only adapter", adapter::mda, nullptr, {}, -2, "Graphics hardware not detected"},
        {"no driver file",
         adapter::hercules,
         nullptr,
         {},
         -3,
         "Device driver file not found (HERC.BGI)"},
        {"garbage driver file", adapter::hercules, "HERC.BGI", garbage, -4,
         "Invalid device driver file (HERC.BGI)"},
        {"damaged driver file", adapter::hercules, "HERC.BGI", damaged, -4,
         "Invalid device driver file (HERC.BGI)"},
        {"empty driver file",
         adapter::hercules,
         "HERC.BGI",
         {},
         -4,
         "Invalid device driver file (HERC.BGI)"},
        {"driver file of another adapter", adapter::hercules, "HERC.BGI",
         driverimage("PC3270", 10, 10), -4, "Invalid device driver file (HERC.BGI)"},
        {"only the other driver's file", adapter::pc3270, "HERC.BGI", driverimage("HERC", 7, 7), -3,
         "Device driver file not found (PC3270.BGI)"},
        {"driver file beyond a segment", adapter::hercules, "HERC.BGI", toolarge, -5,
         "Not enough memory to load driver"},
    };
    for (const errorcase& c : cases) {
        SCOPED_TRACE(c.title);
        // Clears the file of the case before, otherwise a case that expects none would find it;
        // removing a missing file is no error.
        fs::remove(dir / "HERC.BGI");
        if (c.file) write(c.file, c.bytes);
        // open() has already read graphresult, so the code is kept here, and the read further down
        // must find grok. The message still has to name the file after that first read.
        int code = open(c.fitted);
        EXPECT_EQ(code, c.code);
        EXPECT_STREQ(pc::grapherrormsg(code), c.message);
        EXPECT_EQ(pc::graphresult(), pc::grok) << "reading the result clears it";
        EXPECT_FALSE(pc::machine().graphics);
        EXPECT_EQ(pc::machine().videomode, pc::machine().startmode);
    }
}

TEST_F(graphicsfiles, validDriverFileOpensGraphicsWhateverTheCaseOfItsName) {
    const struct {
        adapter fitted;
        const char* file;
        int number;
        int width, height;
    } cases[] = {
        {adapter::hercules, "herc.bgi", 7, 720, 348},
        {adapter::pc3270, "PC3270.BGI", 10, 720, 350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Only the file's name varies in case; the name inside the image stays in capitals.
        write(c.file, driverimage(c.file[0] == 'h' ? "HERC" : "PC3270", c.number, c.number));
        ASSERT_EQ(open(c.fitted), pc::grok);
        EXPECT_EQ(driver, c.number);
        EXPECT_TRUE(pc::machine().graphics);
        EXPECT_EQ(pc::getmaxx(), c.width - 1);
        EXPECT_EQ(pc::getmaxy(), c.height - 1);
        pc::closegraph();
    }
}

TEST_F(graphicsfiles, driverFileIsLookedForInThePathGiven) {
    fs::create_directory(dir / "drivers");
    write("drivers/HERC.BGI", driverimage("HERC", 7, 7));
    EXPECT_EQ(open(adapter::hercules, "drivers"), pc::grok);
    pc::closegraph();
    EXPECT_EQ(open(adapter::hercules, "drivers/"), pc::grok);
    pc::closegraph();
    // The file exists only in drivers, so this fails unless a path from an earlier call were
    // remembered.
    EXPECT_EQ(open(adapter::hercules, ""), pc::grfilenotfound);
}

TEST_F(graphicsfiles, damagedImagesAreRefusedAndTheirDriverMustComeFromAFile) {
    const struct {
        const char* title;
        const unsigned char* image;
        bool font;
        std::size_t at;  // byte changed
    } cases[] = {
        {"CGA driver, signature", pc::cgadriverimage, false, 0},
        {"CGA driver, payload", pc::cgadriverimage, false, pc::image::headersize + 1},
        {"EGA/VGA driver, checksum", pc::egavgadriverimage, false, 13},
        {"Triplex font, kind", pc::triplexfontimage, true, 4},
        {"Triplex font, a vertex", pc::triplexfontimage, true, 2000},
        {"Sans Serif font, length", pc::sansseriffontimage, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Taken from the intact image: the payload length at offset 8 plus the header.
        std::size_t size = pc::image::headersize + pc::image::get32(c.image + 8);
        // Room for a damaged length to point past the copy without leaving it.
        std::vector<unsigned char> copy(c.image, c.image + size);
        copy.resize(size + 0x10000, 0);
        // An exclusive or with a nonzero value changes the byte whatever it held. The damage is
        // done to a copy, so the intact images can be registered below.
        copy[c.at] ^= 0x20;
        int result = c.font ? pc::registerbgifont(copy.data()) : pc::registerbgidriver(copy.data());
        EXPECT_LT(result, 0);
    }
    EXPECT_EQ(pc::registerbgidriver(pc::cgadriverimage), pc::cgadriver);
    EXPECT_EQ(pc::registerbgidriver(pc::egavgadriverimage), pc::egadriver);
    EXPECT_EQ(pc::registerbgifont(pc::triplexfontimage), 1);
    EXPECT_EQ(pc::registerbgifont(pc::sansseriffontimage), 3);

    // Nothing registered: the linked drivers are not used, their files are looked for.
    pc::forgetregistrations();
    // initgraph is called directly because open() would register everything again.
    pc::resetmachine(adapter::cga);
    driver = mode = 0;
    pc::initgraph(&driver, &mode, "");
    int code = pc::graphresult();
    EXPECT_EQ(code, pc::grfilenotfound);
    EXPECT_STREQ(pc::grapherrormsg(code), "Device driver file not found (CGA.BGI)");
    pc::resetmachine(adapter::vga);
    pc::initgraph(&driver, &mode, "");
    EXPECT_STREQ(pc::grapherrormsg(pc::graphresult()), "Device driver file not found (EGAVGA.BGI)");
}

TEST_F(graphicstest, leavingGraphicsKeepsTheTextScreenAndClosingIsHarmlessTwice) {
    pc::resetmachine(adapter::vga);
    pc::closegraph();  // never opened: nothing happens
    EXPECT_EQ(pc::machine().videomode, 3);

    ASSERT_EQ(open(adapter::vga), pc::grok);
    pc::moveto(100, 100);
    pc::restorecrtmode();
    EXPECT_FALSE(pc::machine().graphics);
    EXPECT_EQ(pc::machine().videomode, pc::machine().startmode);

    // A text screen written now survives the close.
    std::uint8_t* cell = pc::videoaddress(pc::mkfp(0xB800, 0));
    // Closing after restorecrtmode must not set the text mode a second time, as that would clear
    // the screen and this character with it.
    cell[0] = 'E';
    pc::closegraph();
    pc::closegraph();
    EXPECT_EQ(cell[0], 'E');
    EXPECT_EQ(pc::machine().videomode, 3);

    // mode is still the one initgraph chose, so the refusal comes from the closed session and not
    // from the number.
    pc::setgraphmode(mode);
    EXPECT_EQ(pc::graphresult(), pc::grnoinitgraph) << "after closegraph";
    EXPECT_FALSE(pc::machine().graphics);
}

TEST_F(graphicstest, setgraphmodeReentersWithTheDefaults) {
    ASSERT_EQ(open(adapter::ega), pc::grok);
    pc::moveto(50, 60);
    pc::setcolor(3);
    pc::settextjustify(1, 1);
    pc::setactivepage(1);
    pc::restorecrtmode();
    // Moved again in text mode: the return must reset a position set after leaving as well as one
    // set before.
    pc::moveto(7, 7);
    pc::setgraphmode(mode);
    EXPECT_EQ(pc::graphresult(), pc::grok);
    EXPECT_TRUE(pc::machine().graphics);
    EXPECT_EQ(pc::graph.x, 0);
    EXPECT_EQ(pc::graph.y, 0);
    EXPECT_EQ(pc::machine().activepage, 0);
    // The corner (0,0) is on the outline, drawn in 15 instead of the 3 chosen earlier. Reading it
    // from page 0 also shows that drawing no longer goes to page 1.
    const int square[] = {0, 0, 2, 0, 2, 2, 0, 2};
    pc::fillpoly(4, square);
    EXPECT_EQ(pixel(0, 0, 0), 15) << "drawing colour back at the largest colour";

    // The EGA opens in mode 1, so this asks for mode 2, which its driver must refuse.
    pc::setgraphmode(mode + 1);
    EXPECT_EQ(pc::graphresult(), pc::grinvalidmode);
}

}  // namespace
