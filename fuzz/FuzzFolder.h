#pragma once
// The fuzz run's own folder for the files an input needs. The first call
// puts the run into the test programs' environment (TestEnvironment.h): its
// own temporary HOME and XDG folders, never the user's, and the C.UTF-8
// locale; the folder lies in the run's temporary root, under the temporary
// folder (TMPDIR), and goes with it when the run ends. A target that chooses
// its own locale calls it first from LLVMFuzzerInitialize.
#include "TempFolder.h"

namespace fq::fuzz {

const test::TempFolder& FuzzFolder();

}  // namespace fq::fuzz
