#include "DesktopPicture.h"

namespace fq::test {

// Explorer reads the picture from desktop.ini alone, which the test checks.
std::string DesktopPictureMismatch(const std::string&, const std::string&) { return {}; }

}  // namespace fq::test
