#include "SaveLeftovers.h"

namespace fq::test {

// "." + name + "." + the six characters mkstemp chose.
std::string LeftoverOfInterruptedSave(const std::string& name) { return "." + name + ".Ab12Cd"; }

}  // namespace fq::test
