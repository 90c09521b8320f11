// The show over word files of every odd shape: it ends when asked, within its time, in
// memory that does not grow with the file, and leaves the file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>

#include "tests/robust/runprogram.h"

namespace {

using namespace robust;
namespace fs = std::filesystem;

// A few words, then ESC: the show has polled the keyboard after three words by then.
const std::vector<std::string> showenv = {"WORDSHOW_DISPLAY=headless",
                                          "WORDSHOW_KEYS=Wait Wait Wait Esc"};

// Two records of 23 bytes and the end-of-file byte, 47 bytes in all.
std::string twowords() { return record("Bold", 4, 14) + record("Sky", 1, 11) + "\x1a"; }

// make gets a path in a fresh directory where nothing exists yet; returning false skips the case
// instead of failing it.
struct shape {
    const char* name;
    std::function<bool(const std::string& wordfile)> make;  // false: cannot be made here
};
void PrintTo(const shape& c, std::ostream* os) { *os << c.name; }

const shape shapes[] = {
    {"an empty file",
     [](const std::string& f) {
         writefile(f, "");
         return true;
     }},
    {"the end-of-file byte alone",
     [](const std::string& f) {
         writefile(f, "\x1a");
         return true;
     }},
    {"one byte that is no record",
     [](const std::string& f) {
         writefile(f, "A");
         return true;
     }},
    {"a broken last record",
     [](const std::string& f) {
         // Keeps 32 bytes: the whole first record, then "Sky", its zero and five blanks, so the
         // second record has no colours.
         writefile(f, twowords().substr(0, 23 + 9));
         return true;
     }},
    {"a tail longer than a word field",
     [](const std::string& f) {
         // The 20 extra bytes fill the 17-byte word field and run into the colours, yet fall short
         // of a full 23-byte record.
         writefile(f, record("Bold", 4, 14) + std::string(20, 'x'));
         return true;
     }},
    {"words without terminators",
     [](const std::string& f) {
         // Four full records, 92 bytes, with neither a zero nor an end-of-file byte among them.
         writefile(f, std::string(23 * 4, '\xff'));
         return true;
     }},
    {"1 GB of zeros (sparse)",
     [](const std::string& f) {
         writefile(f, "");
         // Growing the file by truncate leaves a hole that reads as zeros, so no gigabyte has to
         // be written.
         return ::truncate(f.c_str(), 1L << 30) == 0;
     }},
    {"a directory", [](const std::string& f) { return ::mkdir(f.c_str(), 0755) == 0; }},
    {"a FIFO", [](const std::string& f) { return ::mkfifo(f.c_str(), 0644) == 0; }},
    {"a link to /dev/zero",
     [](const std::string& f) { return ::symlink("/dev/zero", f.c_str()) == 0; }},
    {"a dangling link",
     [](const std::string& f) { return ::symlink("nowhere/WORD.DAT", f.c_str()) == 0; }},
    {"a file without permissions",
     [](const std::string& f) {
         writefile(f, twowords());
         return ::chmod(f.c_str(), 0) == 0;
     }},
};

class wordfileshape : public ::testing::TestWithParam<shape> {};

// Peak memory of a show over an ordinary two-word file. The static is set by the first call, so
// the program runs once for this and later cases in the same process compare against that figure.
long baselinerss_kb() {
    static long kb = [] {
        scratchdir dir;
        writefile(dir / "WORD.DAT", twowords());
        runresult r = run("wordshow", dir.path(), showenv);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.maxrss_kb;
    }();
    return kb;
}

TEST_P(wordfileshape, showendsafterescinboundedmemory) {
    const shape& s = GetParam();
    scratchdir dir;
    const std::string wordfile = dir / "WORD.DAT";
    if (!s.make(wordfile)) GTEST_SKIP() << "cannot make " << s.name << " here";
    // lstat looks at the link itself, so the link cases compare the link and not /dev/zero or a
    // target that does not exist.
    struct stat before {};
    ::lstat(wordfile.c_str(), &before);

    runresult r = run("wordshow", dir.path(), showenv);

    EXPECT_FALSE(r.timedout) << s.name << ": the show did not end";
    EXPECT_EQ(r.status, 0) << s.name << "\nstderr: " << r.err;
    EXPECT_EQ(r.out, "") << s.name;
    // The show reads a record at a time: a huge file costs no more than a small one.
    EXPECT_LT(r.maxrss_kb, baselinerss_kb() + 8 * 1024) << s.name << ": " << r.maxrss_kb << " KB";
    struct stat after {};
    ::lstat(wordfile.c_str(), &after);
    EXPECT_EQ(after.st_size, before.st_size) << s.name;
    // The mode holds the file type as well as the permissions, so a FIFO or link replaced by a
    // regular file fails here.
    EXPECT_EQ(after.st_mode, before.st_mode) << s.name;
}

INSTANTIATE_TEST_SUITE_P(shapes, wordfileshape, ::testing::ValuesIn(shapes),
                         [](const ::testing::TestParamInfo<shape>& info) {
                             // Test names may hold no blanks or brackets: "1 GB of zeros (sparse)"
                             // becomes 1GBofzerossparse. Names must still differ once stripped.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
