#pragma once
// A task's values copied into another task, folders and files included: the
// model's tasks own their folders and have no copies of their own.
#include "uProject.h"

namespace fq::sync {

// Gives into every field of from; into's folders are replaced.
void CopyTaskInto(const TSFTask& from, TSFTask& into);

TSFTask CopyOfTask(const TSFTask& task);

}  // namespace fq::sync
