#pragma once
// Bringing what a scope holds of the plan back from one copy of it to
// another (an undo, a redo), over whatever changed since.
#include "FolderMarker.h"
#include "PlanPart.h"
#include "PlanScope.h"
#include "uProject.h"

namespace fq {

// The plan's part held by scope goes from `from` (what it was) to `to`, by
// the rules of two copies' saves (PlanMerge.h), `from` as their common base:
// where the plan still holds from's value, to's is taken; a value changed
// since (by another copy's save) stays. Items that come back take their
// places of `to` again. The folders of every task whose picture or folders
// changed are marked again, and folders no longer attached are unmarked; what
// of that failed is given back.
[[nodiscard]] MarkingFailures RestorePart(TSFProjectManager& plan, const PlanScope& scope, const PlanPart& from,
                                          const PlanPart& to, FolderMarker& marker);

}  // namespace fq
