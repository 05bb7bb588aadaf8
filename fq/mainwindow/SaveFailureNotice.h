#pragma once
// A save that failed, told to the user: the sentence that names its cause.
#include <string>

#include "PlanStore.h"

namespace fq {

// "The plan could not be saved: " and the cause: in the log, the status bar
// and the boxes alike.
std::string SaveFailureText(const SaveFailure& failure);

}  // namespace fq
