// Word lists the editor's tests start from.
#pragma once
#include <gtest/gtest.h>

#include "wordedit/tests/testkit.h"

namespace testkit {

// Three words, 70 bytes: "Old" 1 2, "list" 3 4, "here" 5 6, then 1Ah.
bytes oldlist();

// The first word of wordhandle's list as the display reads it next.
std::string nextword();

// A scratch directory holding the old list, open for the display at its first record, as the
// editor finds it when F10 is pressed.
class oldlistfixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    scratchdir dir;
};

}  // namespace testkit
