#pragma once
// What a save interrupted by a crash leaves beside the file it was writing.
#include <string>

namespace fq::test {

// The name of a temporary file that an interrupted save of the file called
// name leaves in its folder.
std::string LeftoverOfInterruptedSave(const std::string& name);

}  // namespace fq::test
