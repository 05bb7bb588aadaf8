#pragma once
// A short digest of what of a task its to-do holds (TodoFields.h): two tasks
// with the same fingerprint write the same to-do. The sync state keeps the
// fingerprint of each task as last synced, so that a task changed in the
// plan is found without reading its to-do's text again.
#include <string>

#include "uProject.h"

namespace fq::sync {

std::string TaskFingerprint(const TSFTask& task, const std::string& projectId);

}  // namespace fq::sync
