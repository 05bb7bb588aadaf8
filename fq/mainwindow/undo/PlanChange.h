#pragma once
// One change of the plan as the history keeps it: what it touched, as it was
// before and after.
#include <optional>

#include "PlanPart.h"
#include "PlanScope.h"

namespace fq {

struct PlanChange {
    PlanScope scope;
    PlanPart before;
    PlanPart after;
};

// A change under way: what its scope holds is copied when it begins and
// again when it is done.
class ChangeRecording {
public:
    ChangeRecording(const TSFProjectManager& plan, PlanScope scope);

    // What the change adds joins the scope here; the plan did not hold it
    // when the change began.
    PlanScope& Scope() { return scope_; }

    // The change made; nothing when the scope holds what it held before.
    std::optional<PlanChange> Finish(const TSFProjectManager& plan);

private:
    PlanScope scope_;
    PlanPart before_;
};

}  // namespace fq
