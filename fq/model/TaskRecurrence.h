#pragma once
// A repeating task rolled on to its next occurrence once it is done. Its
// rule is the RRULE text in TSFTask::Recurrence (fq/recurrence).
#include "uProject.h"

namespace fq {

enum class Rolling {
    NotRepeating,  // the task has no rule
    Rolled,        // the task is at its next occurrence
    SeriesOver,    // no occurrence follows: the task stopped repeating
    NotComputed,   // the rule is not understood, or not from the task's dates: kept, nothing moved
};

// Whether the task has a rule that libical reads.
bool HasReadableRecurrence(const TSFTask& task);

// For a task with a rule: the start moves to the rule's next occurrence, the
// end and a reminder by as much, and progress goes back to 0; a COUNT takes one off per
// occurrence. With RecurrenceCatchUp it moves on while the end would not be
// after now. When no occurrence follows, the task keeps its dates and
// progress and its rule is cleared. Marks no folder.
Rolling RollToNextOccurrence(TSFTask& task, TDateTime now);

}  // namespace fq
