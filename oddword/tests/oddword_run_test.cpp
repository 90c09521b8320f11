// The built program, run under faketime so that its clock starts at a chosen hundredth, or
// stands still at it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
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
    double cpu_s = 0;  // user and system time of the run, faketime's own included
    double wall_s = 0;
};

std::string programpath() { return std::string(builtprograms()) + "/oddword"; }

// Starts `faketime -f <clock> oddword <args>`: "@<time>" starts a running clock at that time,
// "<time>" alone is a clock that stands still. A run that has not ended after 20 s is
// stopped.
run runoddword(const std::string& clock, const std::vector<std::string>& args, output mode) {
    std::vector<std::string> words = {"timeout", "20", "faketime", "-f", clock, programpath()};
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
    const auto started = std::chrono::steady_clock::now();
    run r;
    if (mode != output::closedpipe) {
        char chunk[512];
        for (ssize_t n; (n = read(pipefds[0], chunk, sizeof chunk)) > 0;)
            r.out.append(chunk, std::size_t(n));
        close(pipefds[0]);
    }
    int wstatus = 0;
    struct rusage usage {};
    wait4(child, &wstatus, 0, &usage);
    r.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    r.cpu_s = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.exited = WIFEXITED(wstatus);
    r.status = r.exited ? WEXITSTATUS(wstatus) : -1;
    r.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    return r;
}

constexpr const char* atseven = "@2026-01-05 13:45:02.07";

TEST(oddwordrun, hundredthsseventhentry) {
    run r = runoddword(atseven, {}, output::captured);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, definitiontable[7]);
}

// Words that are no options are let be (the options themselves are the platform's, tested
// with the command line).
TEST(oddwordrun, argumentschangenothing) {
    const std::vector<std::vector<std::string>> argumentlists = {
        {"34"}, {"one", "two three", "%s%n"}, {""}, {"-"}, {"--", "--help"}};
    for (const auto& args : argumentlists) {
        SCOPED_TRACE(testing::Message()
                     << "first argument \"" << args.front() << "\", " << args.size() << " in all");
        run r = runoddword(atseven, args, output::captured);
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, definitiontable[7]);
    }
}

// From .95 every reading is thrown away until the next second begins, which names one of the
// first entries (the first unless the run is held up just then).
TEST(oddwordrun, waitsforthenextsecond) {
    run r = runoddword("@2026-01-05 13:45:02.95", {}, output::captured);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 0);
    int found = -1;
    for (int i = 0; i < 10; ++i)
        if (r.out == definitiontable[i]) found = i;
    EXPECT_NE(found, -1) << "output:\n" << r.out;
}

// The position of the written entry in the table, or -1.
int entrywritten(const std::string& out) {
    for (int i = 0; i < definitioncount; ++i)
        if (out == definitiontable[i]) return i;
    return -1;
}

// Whatever the phase of the clock, a run sleeps through its wait: a few milliseconds of
// processor time, where reading the clock over and over until the next second would take
// most of the 0.35 to 0.65 s. It still writes the entry of the first reading of .34 or less:
// the first of the next second (or one just after, if the run is held up then).
TEST(oddwordrun, waitingforthenextsecondtakesnoprocessortime) {
    const char* const clocks[] = {"@2026-01-05 13:45:02.35", "@2026-01-05 13:45:02.60"};
    for (const char* clock : clocks) {
        SCOPED_TRACE(clock);
        run r = runoddword(clock, {}, output::captured);
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.status, 0);
        int entry = entrywritten(r.out);
        EXPECT_TRUE(entry >= 0 && entry < 10) << "entry " << entry << ", output:\n" << r.out;
        EXPECT_LT(r.cpu_s, 0.15) << "wall " << r.wall_s << " s";
    }
}

// A clock that stands still at .50 never names an entry: after about a second and a half the
// run takes its reading modulo 35, entry 15.
TEST(oddwordrun, aclockthatstandsstillendsafterasecondandahalf) {
    run r = runoddword("2026-01-05 13:45:02.50", {}, output::captured);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 0) << "124: stopped after 20 s";
    EXPECT_EQ(entrywritten(r.out), 15) << r.out;
    EXPECT_GE(r.wall_s,
              1.4);  // how long it ends after is the machine's: the 20 s stop is the bound
    EXPECT_LT(r.cpu_s, 0.15);
}

// A reader gone is no failure of the run; output that cannot take the entry is.
TEST(oddwordrun, failedoutputendswithoneandagonereaderwithzero) {
    const struct {
        output mode;
        const char* name;
        int status;
    } cases[] = {
        {output::devfull, "standard output on /dev/full", 1},
        {output::closedpipe, "standard output a closed pipe", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run r = runoddword(atseven, {}, c.mode);
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.status, c.status);
    }
}

}  // namespace
