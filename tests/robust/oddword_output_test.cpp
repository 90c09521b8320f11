// oddword's standard output gone, full or read by someone who stops early: the run still
// ends with status 0 and by no signal.
#include <gtest/gtest.h>

#include "tests/robust/runprogram.h"

namespace {

using namespace robust;

struct outputcase {
    const char* name;
    output to;
};

const outputcase cases[] = {
    {"closed", output::closed},
    {"full", output::full},
    {"a reader that takes one byte", output::readeronebyte},
    {"a reader gone before the first byte", output::readergone},
};

TEST(oddwordoutput, endswithzerowhateverbecomesofitsoutput) {
    scratchdir dir;
    for (const outputcase& c : cases) {
        runoptions o("oddword", dir.path());
        o.stdoutto = c.to;
        o.timeout_ms = 10000;
        runresult r = run(o);
        EXPECT_FALSE(r.timedout) << c.name;
        EXPECT_EQ(r.status, 0) << c.name << "\nstderr: " << r.err;
        if (c.to == output::readeronebyte) {
            EXPECT_EQ(r.out.size(), 1u) << c.name;
        }
    }
    // And with an ordinary reader the entry is there whole, to its final line feed.
    runresult r = run("oddword", dir.path());
    EXPECT_EQ(r.status, 0);
    ASSERT_GT(r.out.size(), 1u);
    EXPECT_EQ(r.out.back(), '\n');
}

}  // namespace
