// DOS file handles over host files: names without regard to case, read-only files for the
// superuser too, things that are not files, a full disk, and the handle table.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos/dosfile.h"

namespace {

// Gives each test an empty temporary folder as its current folder, so the bare names in the tests
// resolve there. The handle table and doserror outlive a single test, so SetUp resets the error
// and TearDown closes the handles.
class dosfiletest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/dosfileXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_NE(getcwd(home, sizeof home), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        pc::doserror = pc::doserr_none;
    }
    void TearDown() override {
        // Handles 5 to 24 are the twenty the table gives out. Closing one that is not open just
        // returns -1, so tests may leave theirs open or close them early.
        for (int h = 5; h < 25; ++h) pc::dos_close(h);
        // Leaves the folder before it is removed; otherwise the next SetUp's getcwd would fail in
        // a folder that is gone.
        ASSERT_EQ(chdir(home), 0);
        std::string command = "rm -rf " + dir;
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    static void hostwrite(const char* name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the next call opens it.
        std::ofstream(name) << text;
    }
    static std::string hostread(const char* name) {
        std::ifstream in(name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The visible names, joined by blanks in readdir's order, which is unspecified: compare the
    // result only where at most one name is expected.
    static std::string listing() {
        std::string names;
        DIR* d = opendir(".");
        while (const dirent* e = readdir(d)) {
            if (e->d_name[0] != '.') names += std::string(names.empty() ? "" : " ") + e->d_name;
        }
        closedir(d);
        return names;
    }

    std::string dir;
    char home[4096];
};

TEST_F(dosfiletest, namesarefoundwithoutregardtocase) {
    hostwrite("word.dat", "HELLO");
    const int h = pc::dos_open("WORD.DAT", pc::access_read);
    ASSERT_GE(h, 5);
    char buffer[16] = {};
    EXPECT_EQ(pc::dos_read(h, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "HELLO");
    EXPECT_EQ(pc::dos_read(h, buffer, sizeof buffer), 0);  // at the end
    EXPECT_EQ(pc::dos_close(h), 0);
    EXPECT_EQ(pc::dos_getattributes("Word.Dat"), 0x20);

    // Writing through a name in another case writes that file, and makes no second one.
    const int w = pc::dos_open("Word.dat", pc::access_write);
    ASSERT_GE(w, 5);
    // Opening for writing does not truncate: two bytes go over the start of HELLO and the last
    // three stay, giving ABLLO.
    EXPECT_EQ(pc::dos_write(w, "AB", 2), 2);
    pc::dos_close(w);
    EXPECT_EQ(hostread("word.dat"), "ABLLO");
    EXPECT_EQ(listing(), "word.dat");
    EXPECT_EQ(pc::dos_open("NEW.DAT", pc::access_readwrite), -1);  // opening never creates
    EXPECT_EQ(pc::doserror, pc::doserr_filenotfound);
    EXPECT_EQ(listing(), "word.dat");
}

// The host lets the superuser open a 0444 file for writing, so under root this passes only if
// dos_open refuses by itself, whatever the host's open would say.
TEST_F(dosfiletest, readonlyfilesrefusewritesevenforthesuperuser) {
    hostwrite("WORD.DAT", "KEEP");
    ASSERT_EQ(chmod("WORD.DAT", 0444), 0);
    struct attempt {
        const char* name;
        std::uint8_t access;
    };
    const attempt attempts[] = {{"word.dat", pc::access_write}, {"WORD.DAT", pc::access_readwrite}};
    for (const attempt& a : attempts) {
        // Cleared on each round, so the second attempt cannot pass on the error the first one
        // left.
        pc::doserror = pc::doserr_none;
        EXPECT_EQ(pc::dos_open(a.name, a.access), -1) << a.name << " access " << int(a.access);
        EXPECT_EQ(pc::doserror, pc::doserr_accessdenied);
    }
    EXPECT_EQ(hostread("WORD.DAT"), "KEEP");
    EXPECT_EQ(pc::dos_getattributes("WORD.DAT"), 0x01);
    const int h = pc::dos_open("WORD.DAT", pc::access_read);
    EXPECT_GE(h, 5);
}

TEST_F(dosfiletest, directoriesandfifosarenotfiles) {
    for (const char* kind : {"directory", "fifo"}) {
        SCOPED_TRACE(kind);
        if (std::strcmp(kind, "directory") == 0) {
            ASSERT_EQ(mkdir("word.dat", 0755), 0);
        } else {
            ASSERT_EQ(mkfifo("word.dat", 0666), 0);
        }
        alarm(10);  // a blocking open would hang here: let the alarm end the test instead
        EXPECT_EQ(pc::dos_open("WORD.DAT", pc::access_read), -1);
        EXPECT_EQ(pc::doserror, pc::doserr_accessdenied);
        EXPECT_EQ(pc::dos_open("WORD.DAT", pc::access_write), -1);
        EXPECT_EQ(pc::dos_open("WORD.DAT", pc::access_readwrite), -1);
        alarm(0);
        struct stat st;
        // lstat proves that the refused opens neither removed the entry nor put a regular file in
        // its place.
        ASSERT_EQ(lstat("word.dat", &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode));
        if (S_ISDIR(st.st_mode)) {
            EXPECT_EQ(pc::dos_getattributes("WORD.DAT"), 0x10);
            // Both kinds use the same name, so this one must go before the next round makes its
            // own.
            rmdir("word.dat");
        } else {
            unlink("word.dat");
        }
    }
    EXPECT_EQ(pc::dos_open("/dev/null", pc::access_read), -1);
}

TEST_F(dosfiletest, afulldiskgivesashortcount) {
    int results[2];
    ASSERT_EQ(pipe(results), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // A failed expectation in the child would not reach the parent's results, so the child only
    // sends four numbers through the pipe and the parent judges them.
    if (child == 0) {
        // The file size limit stands for a full disk; the child alone carries it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        int out[4] = {-9, -9, -9, -9};
        std::ofstream("FULL.DAT").close();
        const int h = pc::dos_open("FULL.DAT", pc::access_write);
        char data[300];
        std::memset(data, 'x', sizeof data);
        // With the limit at 100 bytes, the host takes 100 of the 300 and the rest does not fit.
        // The next write starts at the limit and gets nothing in. SIGXFSZ is ignored because its
        // default action would kill the child there.
        out[0] = pc::dos_write(h, data, sizeof data);
        out[1] = pc::doserror;
        pc::doserror = 0;
        out[2] = pc::dos_write(h, data, 10);
        out[3] = pc::doserror;
        if (write(results[1], out, sizeof out) != sizeof out) _exit(1);
        // _exit keeps the child from returning into the test runner and from running the parent's
        // exit handlers a second time.
        _exit(0);
    }
    // While the parent holds this end open, a child that died without writing would leave the read
    // below waiting forever instead of seeing the end of the pipe.
    close(results[1]);
    int got[4] = {};
    EXPECT_EQ(read(results[0], got, sizeof got), ssize_t(sizeof got));
    close(results[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(got[0], 100);
    EXPECT_EQ(got[1], pc::doserr_diskfull);
    EXPECT_EQ(got[2], 0);
    EXPECT_EQ(got[3], pc::doserr_diskfull);
}

TEST_F(dosfiletest, handlesseekandclose) {
    hostwrite("TEN.DAT", "0123456789");
    const int h = pc::dos_open("TEN.DAT", pc::access_readwrite);
    EXPECT_EQ(h, 5);  // the first handle after the standard devices
    EXPECT_EQ(pc::dos_seek(h, 0, pc::seek_end), 10);
    EXPECT_EQ(pc::dos_seek(h, 20, pc::seek_set), 20);  // past the end is allowed
    EXPECT_EQ(pc::dos_write(h, "Z", 1), 1);
    // The write at 20 left the position at 21, and 21 - 3 = 18.
    EXPECT_EQ(pc::dos_seek(h, -3, pc::seek_cur), 18);
    EXPECT_EQ(pc::dos_close(h), 0);
    // The gap from 10 to 19 reads as zero bytes: 10 digits, 10 zeros and the Z make 21 bytes.
    EXPECT_EQ(hostread("TEN.DAT"), std::string("0123456789") + std::string(10, '\0') + "Z");

    EXPECT_EQ(pc::dos_close(h), -1);
    EXPECT_EQ(pc::doserror, pc::doserr_badhandle);
    char byte;
    // Handle 4 lies below the first one given to a file, and this table refuses to read from it.
    EXPECT_EQ(pc::dos_read(4, &byte, 1), -1);
    EXPECT_EQ(pc::doserror, pc::doserr_badhandle);
}

TEST_F(dosfiletest, thehandletablefillsup) {
    hostwrite("A.DAT", "a");
    // Counts successful opens of the same file until one is refused; the bound of 100 ends the
    // loop should the table never fill.
    int opened = 0;
    while (pc::dos_open("A.DAT", pc::access_read) >= 0) ASSERT_LT(++opened, 100);
    EXPECT_EQ(opened, 20);
    EXPECT_EQ(pc::doserror, pc::doserr_toomanyopen);
    EXPECT_EQ(pc::dos_close(7), 0);
    // All the others are still taken, so 7 is the only handle that can be given.
    EXPECT_EQ(pc::dos_open("A.DAT", pc::access_read), 7);  // the freed handle comes back
}

}  // namespace
