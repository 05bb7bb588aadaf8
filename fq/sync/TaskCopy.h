#pragma once
// A task copied whole, folders and files included, as a value of its own:
// the model's tasks own their folders and have no copies of their own.
#include "uProject.h"

namespace fq::sync {

TSFTask CopyOfTask(const TSFTask& task);

}  // namespace fq::sync
