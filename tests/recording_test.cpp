// WORDSHOW_RECORD on the built program: the shown pages and the text screens that waited for
// a key, as numbered PNG files in a directory or as one animated GIF.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/robust/runprogram.h"
#include "tests/support/ptyrun.h"

namespace {

using namespace robust;
namespace fs = std::filesystem;

std::string demolist() { return record("Bold", 4, 14) + record("Sky", 1, 11) + "\x1a"; }

struct size {
    int width, height;
    bool operator==(const size&) const = default;
};

// Width and height from a PNG's header chunk.
size pngsize(const std::string& path) {
    const std::string bytes = readfile(path);
    if (bytes.size() < 24) return {0, 0};
    auto be32 = [&](std::size_t at) {
        return int(std::uint8_t(bytes[at]) << 24 | std::uint8_t(bytes[at + 1]) << 16 |
                   std::uint8_t(bytes[at + 2]) << 8 | std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST(recording, adirectorykeepseverypageandthecommandkeysscreen) {
    scratchdir dir;
    writefile(dir / "WORD.DAT", demolist());
    runresult r =
        run("wordshow", dir.path(),
            {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=x Esc", "WORDSHOW_RECORD=pages"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir / "pages"))
        files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 3u);
    // The show's pages at the VGA's 640 x 480, then the waiting command keys screen as 80 x 25
    // cells of 8 x 16.
    for (std::size_t i = 0; i + 1 < files.size(); ++i)
        EXPECT_EQ(pngsize(files[i]), (size{640, 480})) << files[i];
    EXPECT_EQ(pngsize(files.back()), (size{640, 400})) << files.back();
    EXPECT_EQ(fs::path(files.back()).filename().string().size(), std::string("000001.png").size());
}

TEST(recording, agifholdsthepagesandendswiththewaitingscreen) {
    scratchdir dir;
    writefile(dir / "WORD.DAT", demolist());
    runresult r =
        run("wordshow", dir.path(),
            {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=x Esc", "WORDSHOW_RECORD=show.gif"});
    ASSERT_EQ(r.status, 0) << r.err;

    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "show.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 640);
    EXPECT_EQ(gif->SHeight, 480);
    ASSERT_GE(gif->ImageCount, 3);

    // Every page of the show stays at least a paced machine's 25 ms (2 or 3 cs after
    // rounding); the command keys screen, which waited for a key, a second and a half.
    int total = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        if (i + 1 < gif->ImageCount) {
            EXPECT_GE(control.DelayTime, 2) << "frame " << i;
        } else {
            EXPECT_GE(control.DelayTime, 150);
        }
        total += control.DelayTime;
    }
    EXPECT_GE(total, 150 + 2 * (gif->ImageCount - 1));

    // The command keys screen, scaled from 400 lines to 480: its light red title, COMMAND KEYS
    // at column 2 of row 1, with no light red on the rows around it.
    std::vector<std::uint8_t> canvas(640 * 480, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x)
                canvas[(d.Top + y) * 640 + d.Left + x] = image.RasterBits[y * d.Width + x];
    }
    const ColorMapObject* map = gif->SColorMap;
    int title = 0, around = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const GifColorType& c = map->Colors[canvas[y * 640 + x]];
            if (c.Red != 0xFF || c.Green != 0x55 || c.Blue != 0x55) continue;
            const int textrow = y * 400 / 480 / 16;  // the row of the text screen shown here
            if (textrow == 1 && x >= 2 * 8 && x < 14 * 8)
                ++title;
            else if (textrow <= 5)
                ++around;
        }
    EXPECT_GT(title, 100);
    EXPECT_EQ(around, 0);
    DGifCloseFile(gif, &error);
}

// A recording that cannot be made is refused at start, before anything is shown: one line
// naming the setting and why, and status 2, as for a setting that is not known. The cases
// fail for any user; a directory without write permission only for one who is not root.
TEST(recording, arecordingthatcannotbemadeendsthestartwithtwo) {
    scratchdir dir;
    writefile(dir / "WORD.DAT", demolist());
    writefile(dir / "notes.txt", "a file, not a directory\n");
    fs::create_directory(dir / "pictures.gif");
    fs::create_directory(dir / "readonly");
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> settings = {
        "missing/show.gif", "missing/pages", "notes.txt/pages",
        "notes.txt",        "pictures.gif",  dir / "missing/pages",
    };
    if (::geteuid() != 0) settings.push_back("readonly/pages");
    for (const std::string& setting : settings) {
        SCOPED_TRACE(setting);
        runresult r =
            run("wordshow", dir.path(),
                {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=Esc", "WORDSHOW_RECORD=" + setting});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::string said = "WORDSHOW_RECORD: cannot record to \"" + setting + "\": ";
        EXPECT_EQ(r.err.substr(0, said.size()), said) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    fs::permissions(dir / "readonly", fs::perms::owner_all);
    EXPECT_EQ(readfile(dir / "WORD.DAT"), demolist());
}

// The check at start leaves nothing behind: a run that shows nothing (no word file) makes no
// GIF.
TEST(recording, thecheckatstartleavesnogifbehind) {
    scratchdir dir;
    runresult r =
        run("wordshow", dir.path(), {"WORDSHOW_DISPLAY=headless", "WORDSHOW_RECORD=show.gif"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "show.gif"));
}

// A recording that fails later, here at a file size limit, is said once and the show goes on
// to its end.
TEST(recording, arecordingthatfailslaterleavestheshowalone) {
    scratchdir dir;
    writefile(dir / "WORD.DAT", demolist());
    runoptions options(
        "wordshow", dir.path(),
        {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=Wait x Esc", "WORDSHOW_RECORD=show.gif"});
    options.filesizelimit = 4096;
    runresult r = run(options);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("recording: cannot write show.gif"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("recording:"), r.err.rfind("recording:")) << r.err;
}

// The program copied where its modules are not: it still shows the list, and a recording it
// cannot make is refused at start with the reason, status 2 and nothing made.
TEST(recording, withoutitsmoduletheprogramrunsandrefusestorecord) {
    scratchdir dir;
    writefile(dir / "WORD.DAT", demolist());
    fs::create_directory(dir / "bin");
    fs::copy_file(bindir() + "/wordshow", dir / "bin/wordshow");
    const std::string program = dir / "bin/wordshow";

    runresult plain =
        run(program, dir.path(), {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=x Esc"});
    EXPECT_EQ(plain.status, 0) << plain.err;

    runresult r =
        run(program, dir.path(),
            {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=x Esc", "WORDSHOW_RECORD=pages"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string said =
        "WORDSHOW_RECORD: cannot record to \"pages\": the recording module cannot be loaded: ";
    EXPECT_EQ(r.err.substr(0, said.size()), said) << r.err;
    EXPECT_NE(r.err.find("record.so"), std::string::npos) << "the module's path is told: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir / "pages"));
}

// A show in the terminal maps only what it uses: the recording module and its libraries only
// when it records, zlib only for the image protocol, the C++ runtime not at all where the
// program carries its own.
TEST(recording, aterminalrunmapsonlywhatituses) {
    scratchdir dir;
    writefile(dir / "WORD.DAT", demolist());
    const std::vector<std::string> terminal = {"TERM=xterm-256color", "WORDSHOW_DISPLAY=terminal",
                                               "WORDSHOW_PIXELS=cells",
                                               "DISPLAY=", "WAYLAND_DISPLAY="};
    struct {
        const char* what;
        std::vector<std::string> env;
        bool recording;
    } cases[] = {
        {"no recording", {}, false},
        {"recording", {"WORDSHOW_RECORD=pages"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> env = terminal;
        env.insert(env.end(), c.env.begin(), c.env.end());
        // The show's first page is drawn once the output runs past the alternate screen's bytes.
        ptyrun r = runonpty(
            bindir() + "/wordshow", dir.path(), env,
            [](const std::string& out) { return out.size() >= 4096; }, 10000);
        ASSERT_TRUE(r.seen) << "no page drawn";
        const std::string& maps = r.maps;
        ASSERT_NE(maps.find("/wordshow"), std::string::npos) << "no maps read";
        EXPECT_EQ(maps.find("/record.so") != std::string::npos, c.recording);
        EXPECT_EQ(maps.find("libpng") != std::string::npos, c.recording);
        EXPECT_EQ(maps.find("libgif") != std::string::npos, c.recording);
        if (!c.recording) {
            EXPECT_EQ(maps.find("libz."), std::string::npos) << "zlib is for the image protocol";
#ifdef WORDSHOW_STATIC_CXXRUNTIME
            EXPECT_EQ(maps.find("libstdc++"), std::string::npos);
#endif
        }
    }
}

}  // namespace
