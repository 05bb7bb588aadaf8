#pragma once
// One task as the two sides of a sync hold it, merged against the copy both
// last agreed on, by the rules of two copies' saves (PlanMerge.h): a field
// changed on one side takes that side's value; a field changed on both takes
// the value of the side that changed later; a task removed on one side and
// changed on the other stays, with the changed side's values. Values are
// compared as the task's to-do carries them (a line break in either form is
// the same line break): a value that differs only in its form is unchanged,
// and keeps the plan's form.
#include <optional>
#include <string>

#include "uProject.h"

namespace fq::sync {

enum class LaterSide { Ours, Theirs };

// Each pointer is null where that side has no such task. Nothing when the
// merged task is gone.
std::optional<TSFTask> MergeTask(const TSFTask* base, const TSFTask* ours, const TSFTask* theirs, LaterSide later,
                                 const std::string& projectId);

}  // namespace fq::sync
