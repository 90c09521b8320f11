// Word lists the editor's tests start from.
#pragma once
#include "wordedit/tests/testkit.h"

namespace testkit {

// Three words, 70 bytes: "Old" 1 2, "list" 3 4, "here" 5 6, then 1Ah.
bytes oldlist();

// The first word of wordhandle's list as the display reads it next.
std::string nextword();

}  // namespace testkit
