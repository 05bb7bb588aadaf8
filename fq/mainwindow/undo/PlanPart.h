#pragma once
// A copy of what a scope holds of a plan, as it was at one moment: each
// project the scope touches, whole or as a shell of its own fields holding
// the scope's tasks, and the place each project and task had in its list.
// Its size is that of what the scope holds, not of the plan.
#include <vector>

#include "PlanScope.h"
#include "uProject.h"

namespace fq {

struct PlanPart {
    TSFProjectCollection projects;
    std::vector<int> projectPlaces;
    // For each project of the part, the place of each of its tasks.
    std::vector<std::vector<int>> taskPlaces;
};

PlanPart CopyPart(const TSFProjectManager& plan, const PlanScope& scope);
PlanPart CopyPart(const PlanPart& part);
bool SamePart(const PlanPart& a, const PlanPart& b);

}  // namespace fq
