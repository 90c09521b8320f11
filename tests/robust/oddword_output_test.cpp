// oddword's standard output gone, full or read by someone who stops early. A reader that goes
// away has had what it wanted: the run ends quietly, with status 0 and by no signal. Output
// that could not take the entry at all is a failure: said on standard error, status 1.
#include <gtest/gtest.h>

#include "tests/robust/runprogram.h"

namespace {

using namespace robust;

struct outputcase {
    const char* name;
    output to;
    int status;
    bool told;  // standard error says the entry was not written
};

const outputcase cases[] = {
    {"closed", output::closed, 1, true},
    {"full", output::full, 1, true},
    {"a reader that takes one byte", output::readeronebyte, 0, false},
    {"a reader gone before the first byte", output::readergone, 0, false},
};

TEST(oddwordoutput, failsonlywhentheentrycouldnotbewritten) {
    scratchdir dir;
    for (const outputcase& c : cases) {
        runoptions o("oddword", dir.path());
        o.stdoutto = c.to;
        runresult r = run(o);
        EXPECT_FALSE(r.timedout) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name << "\nstderr: " << r.err;
        if (c.told) {
            EXPECT_NE(r.err.find("oddword: the entry could not be written"), std::string::npos)
                << c.name << "\nstderr: " << r.err;
        } else {
            EXPECT_EQ(r.err, "") << c.name;
        }
        if (c.to == output::readeronebyte) {
            EXPECT_EQ(r.out.size(), 1u) << c.name;
        }
    }
    // And with an ordinary reader the entry is there whole, to its final line feed.
    runresult r = run("oddword", dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_GT(r.out.size(), 1u);
    EXPECT_EQ(r.out.back(), '\n');
}

}  // namespace
