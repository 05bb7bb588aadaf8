/*
 * Converts a task's progress in tenths to a to-do's percentage and status, and back. A progress
 * outside its range is clamped before either conversion.
 */
#include "ProgressStatus.h"

#include <algorithm>

#include "StatusIconIndex.h"

namespace fq::sync {
namespace {

int ClampedProgress(int progress) { return std::clamp(progress, 0, fennquill::kFullProgress); }

}  // namespace

int PercentOfProgress(int progress) { return ClampedProgress(progress) * 10; }

icalproperty_status StatusOfProgress(int progress) {
    const int clamped = ClampedProgress(progress);
    if (clamped == 0) return ICAL_STATUS_NEEDSACTION;
    if (clamped == fennquill::kFullProgress) return ICAL_STATUS_COMPLETED;
    return ICAL_STATUS_INPROCESS;
}

int ProgressOfTodo(std::optional<int> percent, icalproperty_status status) {
    // COMPLETED decides before the percentage is looked at.
    if (status == ICAL_STATUS_COMPLETED) return fennquill::kFullProgress;
    if (!percent) return 0;
    // Adding 5 before the integer division rounds halves up: 45 gives 5, 44 gives 4.
    return (*percent + 5) / 10;
}

}  // namespace fq::sync
