// Runs a built program as a child process, the way a user's shell would, and watches it: a
// time limit, the child's peak memory, what it wrote, how it ended.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace robust {

enum class output { captured, closed, full, readeronebyte, readergone };

struct runoptions {
    runoptions(std::string p, std::string d, std::vector<std::string> e = {})
        : program(std::move(p)), dir(std::move(d)), env(std::move(e)) {}
    std::string program;            // a name in WORDSHOW_BIN, or an absolute path
    std::string dir;                // the child's current directory
    std::vector<std::string> env;   // NAME=value added to the caller's environment
    std::vector<std::string> args;  // the program's arguments
    output stdoutto = output::captured;
    long timeout_ms = 20000;
    long filesizelimit = -1;  // RLIMIT_FSIZE in bytes, SIGXFSZ ignored; -1: none
    long killafter_us = -1;   // SIGKILL this long after the start; -1: never
};

struct runresult {
    int status = -1;        // the exit status, or 128 + the signal that ended it
    bool timedout = false;  // killed at the time limit
    long maxrss_kb = 0;     // the child's peak resident memory
    std::string out;        // standard output, when captured
    std::string err;        // standard error
};

runresult run(const runoptions& options);
inline runresult run(std::string program, std::string dir, std::vector<std::string> env = {}) {
    return run(runoptions(std::move(program), std::move(dir), std::move(env)));
}

// Where the built programs are (WORDSHOW_BIN); the test fails without it.
std::string bindir();

// A fresh directory that removes itself.
class scratchdir {
public:
    scratchdir();
    ~scratchdir();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A folder on a file system without unnamed temporary files (O_TMPFILE): a FUSE view (bindfs)
// of a fresh folder, unmounted at the end, with bindfs's further options (as
// "--xattr-none"). Not ready where FUSE or bindfs is missing.
class plainfsdir {
public:
    explicit plainfsdir(const std::string& options = "");
    ~plainfsdir();
    bool ready() const { return mounted_; }
    const std::string& path() const { return at_; }
    std::string operator/(const std::string& name) const { return at_ + "/" + name; }

private:
    scratchdir dir_;
    std::string at_;
    bool mounted_ = false;
};

std::string readfile(const std::string& path);
void writefile(const std::string& path, const std::string& bytes);

// One word record as the word list editor writes it (colours 0 to 99).
std::string record(const std::string& word, int shadow, int foreground);

}  // namespace robust
