#include "TaskMerge.h"

#include "ItemCopies.h"
#include "PlanMerge.h"
#include "TaskCopy.h"

namespace fq::sync {
namespace {

// The task alone in a project that is the same on every side.
TSFProjectCollection Holding(const TSFTask* task) {
    TSFProjectCollection projects;
    TSFProject& project = projects.Add();
    project.ID = "SYNC";
    if (task != nullptr) CopyTask(*task, project.Tasks.Add());
    return projects;
}

}  // namespace

std::optional<TSFTask> MergeTask(const TSFTask* base, const TSFTask* ours, const TSFTask* theirs, LaterSide later) {
    // MergePlans keeps the first side's value where both changed a field.
    const bool oursFirst = later == LaterSide::Ours;
    TSFProjectCollection first = Holding(oursFirst ? ours : theirs);
    MergePlans(Holding(base), first, Holding(oursFirst ? theirs : ours));
    const TSFTaskCollection& tasks = first.Items(0).Tasks;
    if (tasks.Count() == 0) return std::nullopt;
    return CopyOfTask(tasks.Items(0));
}

}  // namespace fq::sync
