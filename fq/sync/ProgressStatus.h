#pragma once
// A task's progress (tenths, 0..10) and a to-do's PERCENT-COMPLETE and STATUS.
#include <libical/ical.h>

#include <optional>

namespace fq::sync {

// Progress × 10, a progress outside 0..10 taken as the nearer end.
int PercentOfProgress(int progress);

// NEEDS-ACTION at 0, IN-PROCESS from 1 to 9, COMPLETED at 10 (and past it).
icalproperty_status StatusOfProgress(int progress);

// A to-do whose STATUS is COMPLETED is complete whatever its percentage
// says (clients often mark a to-do done and leave the percentage alone);
// otherwise its PERCENT-COMPLETE (0..100), to the nearest tenth, halves up;
// none is 0.
int ProgressOfTodo(std::optional<int> percent, icalproperty_status status);

}  // namespace fq::sync
