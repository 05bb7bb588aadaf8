#pragma once
// Bringing into this copy's plan what another running copy of the program
// saved meanwhile, keeping this copy's own changes.
//
// base is the plan as this copy last read or wrote the file, ours the plan in
// memory now, theirs the plan in the file now. Projects, tasks and folders
// are matched by identifier (the n-th of a repeated identifier with the n-th),
// a task's attached files by their path. Field by field, theirs is taken
// where ours still holds the base value; otherwise ours stays, so a field
// changed on both sides keeps ours. An item that one side removed goes,
// unless the other side changed it: then it stays, with that side's values,
// so that nothing typed on either side is lost. The order is theirs, with
// each item that only ours holds just before the item it precedes in ours
// (last when there is none). Items that stay keep their addresses.
#include "uProject.h"

namespace fq {

// True when ours changed.
bool MergePlans(const TSFProjectCollection& base, TSFProjectCollection& ours, TSFProjectCollection&& theirs);

}  // namespace fq
