/*
 * Matches the dashed words of the command line against the caller's option table and leaves the
 * outcome in that table, as given and value. The walk goes once from left to right, and a plain
 * --help or --version is answered before the table is searched. Those answers and the errors end
 * the process on the spot, so the caller goes on only after a line without mistakes. Values are
 * pointers into argv, not copies.
 */
#include "platform/options/options.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

const char* program() { return program_invocation_short_name; }

[[noreturn]] void wrong(const char* what, const char* arg) {
    std::fprintf(stderr, "%s: %s \"%s\"; try %s --help\n", program(), what, arg, program());
    std::exit(2);
}

void usageline(char letter, const char* name, const char* argument, const char* what) {
    char shown[64];
    // Without a letter three blanks stand in for "-s,", so the long names line up in one column.
    std::snprintf(shown, sizeof shown, "%c%c%c --%s%s%s", letter ? '-' : ' ', letter ? letter : ' ',
                  letter ? ',' : ' ', name, argument ? " " : "", argument ? argument : "");
    std::printf("  %-22s %s\n", shown, what);
}

// The answer written: a reader that has gone took what it wanted, as with oddword's entry, but
// an answer that could not be written (a full disk, no standard output) is told, with 1.
[[noreturn]] void answered(const char* what) {
    // The stream's error flag can outlast errno, so a failure with errno 0 is reported as EIO
    // rather than taken for success.
    const int failed = std::fflush(stdout) != 0 || std::ferror(stdout) ? (errno ? errno : EIO) : 0;
    if (failed == 0 || failed == EPIPE) std::exit(0);
    std::fprintf(stderr, "%s: the %s could not be written: %s\n", program(), what,
                 std::strerror(failed));
    std::exit(1);
}

[[noreturn]] void usage(const char* line, const option* options, int count) {
    // With the signal ignored, writing to a closed pipe fails with EPIPE, which answered() takes
    // as success, instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("Usage: %s [option]...\n%s\n\n", program(), line);
    for (int i = 0; i < count; ++i) {
        if (options[i].what)
            usageline(options[i].letter, options[i].name, options[i].argument, options[i].what);
    }
    usageline(0, "help", nullptr, "show this text and end");
    usageline(0, "version", nullptr, "show the version and end");
    answered("help");
}

}  // namespace

void readoptions(int argc, char** argv, const char* line, option* options, int count) {
    for (int at = 1; at < argc; ++at) {
        const char* arg = argv[at];
        // Words that are no options were always let be, and still are: only options are read.
        if (arg[0] != '-' || arg[1] == 0) continue;
        if (std::strcmp(arg, "--") == 0) return;
        const char* name = arg + (arg[1] == '-' ? 2 : 1);
        const char* equals = std::strchr(name, '=');
        // For "--list=a.txt" the name has length 4, and the value starts after the "=".
        const std::size_t length = equals ? std::size_t(equals - name) : std::strlen(name);
        if (((length == 4 && std::strncmp(name, "help", 4) == 0) || std::strcmp(arg, "-h") == 0) &&
            !equals)
            usage(line, options, count);
        if (length == 7 && std::strncmp(name, "version", 7) == 0 && !equals) {
            std::signal(SIGPIPE, SIG_IGN);
            std::printf("%s %s\n", program(), WORDSHOW_VERSION);
            answered("version");
        }
        option* found = nullptr;
        for (int i = 0; i < count && !found; ++i) {
            const option& o = options[i];
            // A letter of 0 never matches, since a name of length 1 has a nonzero first character.
            const bool byletter = arg[1] != '-' && length == 1 && o.letter == name[0];
            if (byletter ||
                (std::strlen(o.name) == length && std::strncmp(o.name, name, length) == 0))
                found = &options[i];
        }
        if (!found) wrong("unknown option", arg);
        found->given = true;
        if (!found->argument) {
            if (equals) wrong("no value is taken by", arg);
            continue;
        }
        if (equals) {
            // "--list=" gives an empty value, not a null one.
            found->value = equals + 1;
        } else if (at + 1 < argc) {
            // The next argument is taken even when it starts with a dash, and the walk skips it;
            // when an option is repeated, the last value stays.
            found->value = argv[++at];
        } else {
            wrong("a value is missing after", arg);
        }
    }
}

}  // namespace pc
