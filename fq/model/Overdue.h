#pragma once
// When a task is late: its end date has passed while its work is unfinished.
#include <functional>

#include "uProject.h"

namespace fq {

// What the time is; the program reads the local clock (Now), tests pass
// their own.
using Clock = std::function<TDateTime()>;

// False for a field never set (zero) and for a value that is no date of the
// years 1..9999: such a task has no end date to be late by.
bool HasEndDate(TDateTime endDate);

// The end has passed (is strictly before now) and the progress, in tenths,
// is below complete. A task without an end date is never overdue.
bool IsOverdue(TDateTime endDate, int progress, TDateTime now);
bool IsOverdue(const TSFTask& task, TDateTime now);

}  // namespace fq
