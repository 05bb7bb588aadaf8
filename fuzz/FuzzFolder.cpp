/*
 * Builds the test environment once, then the folder inside it; exit destroys them in reverse
 * order.
 */
#include "FuzzFolder.h"

#include "TestEnvironment.h"

namespace fq::fuzz {

const test::TempFolder& FuzzFolder() {
    static const test::TestEnvironmentScope environment;
    static const test::TempFolder folder;
    return folder;
}

}  // namespace fq::fuzz
