// The built program, run under faketime so that its clock starts at a chosen hundredth.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "oddword/definitions.h"
#include "tests/support/builtprograms.h"

namespace {

enum class output { captured, devfull, closedpipe };

struct run {
    bool exited = false;
    int status = -1;
    int signal = 0;
    std::string out;
};

std::string programpath() { return std::string(builtprograms()) + "/oddword"; }

// Starts `faketime -f @<clock> oddword <args>`; the clock runs on from <clock>.
run runoddword(const std::string& clock, const std::vector<std::string>& args, output mode) {
    std::vector<std::string> words = {"faketime", "-f", "@" + clock, programpath()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipefds[2];
    if (pipe(pipefds) != 0) return {};
    if (mode == output::closedpipe) close(pipefds[0]);
    pid_t child = fork();
    if (child == 0) {
        // The program's own handling of a closed pipe is under test, not an inherited one.
        std::signal(SIGPIPE, SIG_DFL);
        // The sanitizer runtime would refuse to start behind faketime's preloaded library.
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string options = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        int target = pipefds[1];
        if (mode == output::devfull) target = open("/dev/full", O_WRONLY);
        dup2(target, STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipefds[1]);
    run r;
    if (mode != output::closedpipe) {
        char chunk[512];
        for (ssize_t n; (n = read(pipefds[0], chunk, sizeof chunk)) > 0;) r.out.append(chunk, std::size_t(n));
        close(pipefds[0]);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    r.exited = WIFEXITED(wstatus);
    r.status = r.exited ? WEXITSTATUS(wstatus) : -1;
    r.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    return r;
}

constexpr const char* atseven = "2026-01-05 13:45:02.07";

TEST(oddwordrun, hundredthsseventhentry) {
    run r = runoddword(atseven, {}, output::captured);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, definitiontable[7]);
}

TEST(oddwordrun, argumentschangenothing) {
    const std::vector<std::vector<std::string>> argumentlists = {
        {"-h"}, {"--help"}, {"34"}, {"one", "two three", "%s%n"}, {""}};
    for (const auto& args : argumentlists) {
        SCOPED_TRACE(testing::Message() << "first argument \"" << args.front() << "\", " << args.size()
                                        << " in all");
        run r = runoddword(atseven, args, output::captured);
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, definitiontable[7]);
    }
}

// From .95 every reading is thrown away until the next second begins, which names one of the
// first entries (the first unless the run is held up just then).
TEST(oddwordrun, waitsforthenextsecond) {
    run r = runoddword("2026-01-05 13:45:02.95", {}, output::captured);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 0);
    int found = -1;
    for (int i = 0; i < 10; ++i)
        if (r.out == definitiontable[i]) found = i;
    EXPECT_NE(found, -1) << "output:\n" << r.out;
}

TEST(oddwordrun, failedoutputstillendswithzero) {
    for (output mode : {output::devfull, output::closedpipe}) {
        SCOPED_TRACE(mode == output::devfull ? "standard output on /dev/full" : "standard output a closed pipe");
        run r = runoddword(atseven, {}, mode);
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.status, 0);
    }
}

}  // namespace
