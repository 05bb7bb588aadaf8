#include "TaskMerge.h"

#include <array>

#include "ItemCopies.h"
#include "PlanMerge.h"
#include "TaskCopy.h"
#include "TodoFields.h"

namespace fq::sync {
namespace {

// A field that a to-do may carry in another form than the plan holds it:
// whether two tasks' values are alike as carried, and the value handed over.
struct CarriedField {
    bool (*alike)(const TodoFields& a, const TodoFields& b);
    void (*take)(const TSFTask& from, TSFTask& to);
};

const std::array<CarriedField, 5> kCarriedFields = {{
    {[](const TodoFields& a, const TodoFields& b) { return a.summary == b.summary; },
     [](const TSFTask& from, TSFTask& to) { to.TaskName = from.TaskName; }},
    {[](const TodoFields& a, const TodoFields& b) { return a.description == b.description; },
     [](const TSFTask& from, TSFTask& to) { to.Description = from.Description; }},
    {[](const TodoFields& a, const TodoFields& b) { return a.priority == b.priority; },
     [](const TSFTask& from, TSFTask& to) { to.Priority = from.Priority; }},
    {[](const TodoFields& a, const TodoFields& b) { return a.progress == b.progress; },
     [](const TSFTask& from, TSFTask& to) { to.Progress = from.Progress; }},
    {[](const TodoFields& a, const TodoFields& b) { return a.recurrence == b.recurrence; },
     [](const TSFTask& from, TSFTask& to) { to.Recurrence = from.Recurrence; }},
}};

// Each value of to that its to-do carries as from's becomes from's, so that
// a merge sees no change where only the form differs (a line break, a level
// out of range, a rule as libical writes it).
void TakeWhereCarriedAlike(const TSFTask& from, TSFTask& to, const std::string& projectId) {
    const TodoFields fromFields = FieldsOfTask(from, projectId);
    const TodoFields toFields = FieldsOfTask(to, projectId);
    for (const CarriedField& field : kCarriedFields)
        if (field.alike(fromFields, toFields)) field.take(from, to);
}

std::optional<TSFTask> OptionalCopy(const TSFTask* task) {
    return task != nullptr ? std::optional<TSFTask>(CopyOfTask(*task)) : std::nullopt;
}

// The task alone in a project that is the same on every side.
TSFProjectCollection Holding(const std::optional<TSFTask>& task) {
    TSFProjectCollection projects;
    TSFProject& project = projects.Add();
    project.ID = "SYNC";
    if (task) CopyTask(*task, project.Tasks.Add());
    return projects;
}

}  // namespace

std::optional<TSFTask> MergeTask(const TSFTask* base, const TSFTask* ours, const TSFTask* theirs, LaterSide later,
                                 const std::string& projectId) {
    std::optional<TSFTask> baseSide = OptionalCopy(base);
    std::optional<TSFTask> theirSide = OptionalCopy(theirs);
    if (ours != nullptr && baseSide) TakeWhereCarriedAlike(*ours, *baseSide, projectId);
    if (ours != nullptr && theirSide) TakeWhereCarriedAlike(*ours, *theirSide, projectId);
    if (baseSide && theirSide) TakeWhereCarriedAlike(*baseSide, *theirSide, projectId);
    const std::optional<TSFTask> ourSide = OptionalCopy(ours);
    // MergePlans keeps the first side's value where both changed a field.
    const bool oursFirst = later == LaterSide::Ours;
    TSFProjectCollection first = Holding(oursFirst ? ourSide : theirSide);
    MergePlans(Holding(baseSide), first, Holding(oursFirst ? theirSide : ourSide));
    const TSFTaskCollection& tasks = first.Items(0).Tasks;
    if (tasks.Count() == 0) return std::nullopt;
    return CopyOfTask(tasks.Items(0));
}

}  // namespace fq::sync
