#include "PlanCopy.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "IdIndex.h"
#include "TaskRecurrence.h"

namespace fq {

namespace {

// Where one of a task's texts lies.
using TaskText = const char* (*)(const TSFTask& task);
// The identifiers lie in the task itself.
constexpr std::span<const TaskText> kIdentifiers;
constexpr TaskText kShownTexts[] = {[](const TSFTask& task) { return task.TaskName.data(); },
                                    [](const TSFTask& task) { return task.Description.data(); }};

// The tasks and their texts lie scattered in memory: each is asked for a
// few turns before it is read, the task first and then its texts, so that
// the walk seldom waits for memory.
void FetchAhead(const TSFTaskCollection& tasks, int current, std::span<const TaskText> texts) {
    constexpr int kTaskAhead = 8;
    constexpr int kTextsAhead = 4;
    if (current + kTaskAhead < tasks.Count()) __builtin_prefetch(&tasks.Items(current + kTaskAhead));
    if (current + kTextsAhead < tasks.Count())
        for (const TaskText text : texts) __builtin_prefetch(text(tasks.Items(current + kTextsAhead)));
}

}  // namespace

// The projects are copied in one pass over the plan, which takes every
// identifier's hash, every task's end date and whether it names its project
// as parent on the way.
PlanCopy::PlanCopy(const TSFProjectCollection& projects)
    : plan_(&projects), planListChanges_(projects.ListChanges()) {
    std::size_t taskCount = 0;
    for (int p = 0; p < projects.Count(); ++p) taskCount += static_cast<std::size_t>(projects.Items(p).Tasks.Count());
    projects_.reserve(static_cast<std::size_t>(projects.Count()));
    tasks_.resize(static_cast<std::size_t>(projects.Count()));
    IdentifierHashes hashes;
    hashes.Reserve(static_cast<std::size_t>(projects.Count()) + taskCount);
    for (int p = 0; p < projects.Count(); ++p) {
        const TSFProject& project = projects.Items(p);
        ProjectCopy& projectCopy = projects_.emplace_back();
        projectCopy.ID = texts_.Keep(project.ID);
        projectCopy.Name = texts_.Keep(project.ProjectName);
        projectCopy.StartDate = project.StartDate;
        projectCopy.EndDate = project.StartDate;
        hashes.Add(projectCopy.ID);
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            FetchAhead(project.Tasks, t, kIdentifiers);
            const TSFTask& task = project.Tasks.Items(t);
            projectCopy.EndDate = std::max(projectCopy.EndDate, task.EndDate);
            projectCopy.HasTopTasks = projectCopy.HasTopTasks || task.ParentID == project.ID;
            hashes.Add(task.ID);
        }
    }
    identifiersMayRepeat_ = hashes.Repeated();
}

std::span<const TaskCopy> PlanCopy::TasksOf(int project) const {
    ProjectTasks& copy = tasks_.at(static_cast<std::size_t>(project));
    if (!copy.copied) CopyTasks(project);
    return copy.tasks;
}

void PlanCopy::CopyEveryProject() {
    if (plan_ == nullptr) return;
    for (int p = 0; p < ProjectCount(); ++p)
        if (!tasks_[static_cast<std::size_t>(p)].copied) CopyTasks(p);
    plan_ = nullptr;
}

// The plan is as it was at the copy, unless a change was made without
// CopyEveryProject first: with its lists changed, the project's place may
// hold another project, and the tasks are left out rather than taken from
// it.
const TSFTaskCollection* PlanCopy::UncopiedTasks(int project) const {
    if (plan_ == nullptr || plan_->ListChanges() != planListChanges_) return nullptr;
    return &plan_->Items(project).Tasks;
}

void PlanCopy::CopyTasks(int project) const {
    ProjectTasks& copy = tasks_[static_cast<std::size_t>(project)];
    copy.copied = true;
    const TSFTaskCollection* uncopied = UncopiedTasks(project);
    if (uncopied == nullptr) return;
    const TSFTaskCollection& tasks = *uncopied;
    copy.tasks.reserve(static_cast<std::size_t>(tasks.Count()));
    for (int t = 0; t < tasks.Count(); ++t) {
        FetchAhead(tasks, t, kShownTexts);
        const TSFTask& task = tasks.Items(t);
        TaskCopy& taskCopy = copy.tasks.emplace_back();
        taskCopy.ID = texts_.Keep(task.ID);
        taskCopy.ParentID = texts_.Keep(task.ParentID);
        taskCopy.Name = texts_.Keep(task.TaskName);
        taskCopy.Description = texts_.Keep(task.Description);
        taskCopy.Priority = task.Priority;
        taskCopy.Progress = task.Progress;
        taskCopy.StartDate = task.StartDate;
        taskCopy.EndDate = task.EndDate;
        taskCopy.Repeats = HasReadableRecurrence(task);
    }
}

// An open-addressed table, at least twice as large as there are hashes, so
// that a probe seldom goes far. The hashes are taken first and entered
// afterwards, each slot fetched ahead of its turn: a table that large misses
// the cache on almost every entry.
bool PlanCopy::IdentifierHashes::Repeated() const {
    const std::size_t mask = std::bit_ceil(2 * hashes_.size() + 1) - 1;
    std::vector<std::size_t> slots(mask + 1);  // 0 marks a free slot
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < hashes_.size(); ++i) {
        if (i + kAhead < hashes_.size()) __builtin_prefetch(&slots[hashes_[i + kAhead] & mask]);
        const std::size_t hash = hashes_[i];
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            if (slots[slot] == hash) return true;
            if (slots[slot] == 0) {
                slots[slot] = hash;
                break;
            }
        }
    }
    return false;
}

void PlanCopy::IdentifierHashes::Add(std::string_view id) {
    hashes_.push_back(std::max<std::size_t>(std::hash<std::string_view>{}(id), 1));
}

}  // namespace fq
