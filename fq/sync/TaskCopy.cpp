/*
 * Wraps CopyTask so that a task's whole copy is returned as a value.
 */
#include "TaskCopy.h"

#include "ItemCopies.h"

namespace fq::sync {

TSFTask CopyOfTask(const TSFTask& task) {
    TSFTask copy;
    CopyTask(task, copy);
    return copy;
}

}  // namespace fq::sync
