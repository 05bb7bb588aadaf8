/*
 * Decides whether a task is late from its end date, its progress and a time passed in.
 */
#include "Overdue.h"

#include "DateTime.h"
#include "StatusIconIndex.h"

namespace fq {

// An unset date of zero never reaches DecodeDateTime.
bool HasEndDate(TDateTime endDate) { return endDate != 0 && DecodeDateTime(endDate).has_value(); }

bool IsOverdue(TDateTime endDate, int progress, TDateTime now) {
    return progress < fennquill::kFullProgress && HasEndDate(endDate) && endDate < now;
}

bool IsOverdue(const TSFTask& task, TDateTime now) { return IsOverdue(task.EndDate, task.Progress, now); }

}  // namespace fq
