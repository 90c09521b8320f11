// Power-on settings and the headless front-end, through a small program run with each setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

// What one probe run leaves behind: its exit status, or -1 when it did not exit normally, and all
// it wrote to standard output and standard error.
struct run {
    int status;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing file looks the same as an
// empty one.
std::string slurp(const std::string& name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// settings: shell assignments such as "WORDSHOW_KEYS='a b'", on top of the headless display.
run probe(const std::string& settings, const char* mode = "") {
    // Test cases run side by side: each run has files of its own.
    static int runs = 0;
    // The test's name keeps parallel processes apart, as each starts its counter at 1; the counter
    // separates the runs within one test.
    const std::string stem = ::testing::TempDir() + "probe." +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "." +
                             std::to_string(++runs);
    const std::string out = stem + ".out";
    const std::string err = stem + ".err";
    // The settings come after the headless default because env lets the later assignment of a name
    // win, which is how a case can put in another WORDSHOW_DISPLAY. An empty mode vanishes in the
    // shell, leaving the probe without an argument.
    const std::string command =
        "env -u WORDSHOW_ADAPTER -u WORDSHOW_DISPLAY -u WORDSHOW_KEYS -u WORDSHOW_RECORD "
        "WORDSHOW_DISPLAY=headless " +
        settings + " " HEADLESS_PROBE " " + mode + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    // Braced initialisers run left to right, and both files are read here before they are removed
    // below.
    run r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

TEST(headless, typesthekeysandendswhentheyareusedup) {
    const run r = probe("WORDSHOW_KEYS='W x Enter F10 S-F1 c-f12 Left Esc'");
    // Each key prints as scan code, then character: W is scan 11 and character 57, so 1157.
    // Function and arrow keys have character 00.
    EXPECT_EQ(r.out,
              "vga mode 3 paced 0 record -\n1157\n2D78\n1C0D\n4400\n5400\n8A00\n4B00\n011B\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("WORDSHOW_KEYS is used up"), std::string::npos) << r.err;
    // Exactly one newline, so any further message on standard error fails the test.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(headless, pollsgetonekeyeachandwaitanswersonepoll) {
    const run r = probe("WORDSHOW_KEYS='a Wait b Wait Wait c' WORDSHOW_DISPLAY=headless", "poll");
    // The six polls use up the script one entry each: a, none, b, none, none, c. The blocking read
    // after them finds nothing left and ends the program with status 3.
    EXPECT_EQ(r.out, "vga mode 3 paced 0 record -\n1E61\nnone\n3062\nnone\nnone\n2E63\n");
    EXPECT_EQ(r.status, 3);
}

TEST(headless, ablockingreadskipswaits) {
    const run r = probe("WORDSHOW_KEYS='Wait Wait Space'");
    EXPECT_EQ(r.out, "vga mode 3 paced 0 record -\n3920\n");
    EXPECT_EQ(r.status, 3);
    const run none = probe("", "poll");  // no script at all: every poll finds nothing
    EXPECT_EQ(none.out, "vga mode 3 paced 0 record -\nnone\nnone\nnone\nnone\nnone\nnone\n");
    EXPECT_EQ(none.status, 3);
}

TEST(headless, machinesettings) {
    EXPECT_EQ(probe("WORDSHOW_ADAPTER=mda").out, "mda mode 7 paced 0 record -\n");
    const std::string pages = ::testing::TempDir() + "probe.machinesettings.pages";
    EXPECT_EQ(probe("WORDSHOW_ADAPTER=cga WORDSHOW_RECORD=" + pages).out,
              "cga mode 3 paced 0 record " + pages + "\n");
    // Removes a single file or a whole directory, and does not mind finding neither.
    std::filesystem::remove_all(pages);
    EXPECT_EQ(probe("WORDSHOW_ADAPTER=hercules").out, "hercules mode 7 paced 0 record -\n");
    // A setting left empty is no setting.
    const run empty = probe("WORDSHOW_ADAPTER= WORDSHOW_RECORD= WORDSHOW_PIXELS= WORDSHOW_CELLS=");
    EXPECT_EQ(empty.out, "vga mode 3 paced 0 record -\n") << empty.err;
}

TEST(headless, unknownsettingsendwithstatus2) {
    struct badcase {
        const char* settings;
        const char* named;  // what the message must mention
    };
    const badcase cases[] = {
        {"WORDSHOW_ADAPTER=svga",
         "none, mda, cga, ega, ega64, egamono, vga, mcga, hercules, pc3270"},
        {"WORDSHOW_DISPLAY=printer", "auto, headless"},
        {"WORDSHOW_PIXELS=kity", "\"kity\"; accepted values: auto, kitty, sixel, cells"},
        {"WORDSHOW_CELLS=sextant",
         "\"sextant\"; accepted values: auto, half, quadrants, sextants, braille"},
        {"WORDSHOW_KEYS='a Bogus b'", "\"Bogus\""},
        {"WORDSHOW_KEYS='S-x'", "\"S-x\""},
        {"WORDSHOW_RECORD=/nonexistent-dir/show.gif",
         "\"/nonexistent-dir/show.gif\": No such file"},
    };
    for (const badcase& c : cases) {
        const run r = probe(c.settings);
        EXPECT_EQ(r.status, 2) << c.settings;
        // Empty output shows that the bad setting ended the program before the probe's machine
        // line.
        EXPECT_EQ(r.out, "") << c.settings;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.settings << ": " << r.err;
    }
}

}  // namespace
