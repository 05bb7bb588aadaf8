#include "SaveFailureNotice.h"

namespace fq {

std::string SaveFailureText(const SaveFailure& failure) { return "The plan could not be saved: " + failure.cause; }

}  // namespace fq
