// The program copied where its window module is not: a run that needs no window does not miss
// it, and one that does has no graphics hardware and tells why in one line, naming the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/robust/runprogram.h"

namespace {

namespace fs = std::filesystem;
using namespace robust;

TEST(missingmodule, awindowwantedtellswhyitcannotbehad) {
    if (!fs::exists(bindir() + "/../lib/wordshow/window.so"))
        GTEST_SKIP() << "built without the window module";
    scratchdir dir;
    writefile(dir / "WORD.DAT", record("Bold", 4, 14) + "\x1a");
    fs::create_directory(dir / "bin");
    fs::copy_file(bindir() + "/wordshow", dir / "bin/wordshow");
    struct {
        const char* what;
        std::vector<std::string> env;
        const char* option;
        int status;
        const char* said;  // the line on standard error, up to the loader's reason
    } cases[] = {
        {"no window needed",
         {"WORDSHOW_DISPLAY=headless", "WORDSHOW_KEYS=x Esc"},
         nullptr,
         0,
         nullptr},
        {"the window asked for",
         {"WORDSHOW_DISPLAY=window"},
         nullptr,
         1,
         "wordshow: no window: the window module cannot be loaded: "},
        {"another program's window",
         {},
         "--window-id",
         1,
         "wordshow: no picture in window 0x2a: the window module cannot be loaded: "},
    };
    for (const auto& c : cases) {
        runoptions o(dir / "bin/wordshow", dir.path(), c.env);
        if (c.option) o.args = {c.option, "0x2a"};
        runresult r = run(o);
        EXPECT_FALSE(r.timedout) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        if (!c.said) {
            EXPECT_EQ(r.err, "") << c.what;
            continue;
        }
        EXPECT_EQ(r.err.substr(0, std::string(c.said).size()), c.said) << c.what;
        EXPECT_NE(r.err.find("window.so"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    }
}

}  // namespace
