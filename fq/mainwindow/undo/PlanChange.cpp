/*
 * Records a change by copying its scope's part before and after it, giving a PlanChange only when
 * the two differ.
 */
#include "PlanChange.h"

#include <utility>

namespace fq {

ChangeRecording::ChangeRecording(const TSFProjectManager& plan, PlanScope scope)
    : scope_(std::move(scope)), before_(CopyPart(plan, scope_)) {}

std::optional<PlanChange> ChangeRecording::Finish(const TSFProjectManager& plan) {
    PlanPart after = CopyPart(plan, scope_);
    if (SamePart(before_, after)) return std::nullopt;
    // Moves scope_ and before_ out, so a recording gives its change once.
    return PlanChange{std::move(scope_), std::move(before_), std::move(after)};
}

}  // namespace fq
