#include "SaveLeftovers.h"

namespace fq::test {

// "~" + name + "." + eight hexadecimal digits + ".tmp".
std::string LeftoverOfInterruptedSave(const std::string& name) { return "~" + name + ".0A1B2C3D.tmp"; }

}  // namespace fq::test
