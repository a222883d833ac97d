#pragma once

#include <string>

namespace kippo::testing {

// Every test fails when it leaves an error line in the platform log that it did not expect, the
// way the game would be wrong to log one. A test that provokes an error on purpose declares it
// here, by a part of its text; the declared line must then appear at least once, so the
// declaration cannot outlive the fault it stands for. Declarations last until the test ends.
void ExpectLogError(std::string part);

}  // namespace kippo::testing
