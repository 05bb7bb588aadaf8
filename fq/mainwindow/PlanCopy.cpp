#include "PlanCopy.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace fq {

namespace {

// The tasks and their texts lie scattered in memory: each is asked for a
// few turns before it is copied, the task first and then its texts, so
// that the copying seldom waits for memory.
void FetchAhead(const TSFTaskCollection& tasks, int current) {
    constexpr int kTaskAhead = 8;
    constexpr int kTextsAhead = 4;
    if (current + kTaskAhead < tasks.Count()) __builtin_prefetch(&tasks.Items(current + kTaskAhead));
    if (current + kTextsAhead < tasks.Count()) {
        const TSFTask& task = tasks.Items(current + kTextsAhead);
        for (const std::string* text : {&task.ID, &task.ParentID, &task.TaskName, &task.Description}) __builtin_prefetch(text->data());
    }
}

}  // namespace

// The copies are made in one pass over the plan, the identifiers' hashes
// taken on the way while their texts are at hand.
PlanCopy::PlanCopy(const TSFProjectCollection& projects) {
    std::size_t taskCount = 0;
    for (int p = 0; p < projects.Count(); ++p) taskCount += static_cast<std::size_t>(projects.Items(p).Tasks.Count());
    projects_.reserve(static_cast<std::size_t>(projects.Count()));
    tasks_.reserve(taskCount);
    IdentifierHashes hashes;
    hashes.Reserve(static_cast<std::size_t>(projects.Count()) + taskCount);
    for (int p = 0; p < projects.Count(); ++p) {
        const TSFProject& project = projects.Items(p);
        ProjectCopy& projectCopy = projects_.emplace_back();
        projectCopy.ID = texts_.Keep(project.ID);
        projectCopy.Name = texts_.Keep(project.ProjectName);
        projectCopy.StartDate = project.StartDate;
        projectCopy.EndDate = project.StartDate;
        projectCopy.firstTask = tasks_.size();
        projectCopy.taskCount = static_cast<std::size_t>(project.Tasks.Count());
        hashes.Add(projectCopy.ID);
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            FetchAhead(project.Tasks, t);
            const TSFTask& task = project.Tasks.Items(t);
            TaskCopy& taskCopy = tasks_.emplace_back();
            taskCopy.ID = texts_.Keep(task.ID);
            taskCopy.ParentID = texts_.Keep(task.ParentID);
            taskCopy.Name = texts_.Keep(task.TaskName);
            taskCopy.Description = texts_.Keep(task.Description);
            taskCopy.Priority = task.Priority;
            taskCopy.Progress = task.Progress;
            taskCopy.StartDate = task.StartDate;
            taskCopy.EndDate = task.EndDate;
            projectCopy.EndDate = std::max(projectCopy.EndDate, task.EndDate);
            hashes.Add(taskCopy.ID);
        }
    }
    identifiersMayRepeat_ = hashes.Repeated();
}

std::span<const TaskCopy> PlanCopy::TasksOf(int project) const {
    const ProjectCopy& copy = Project(project);
    return std::span<const TaskCopy>(tasks_).subspan(copy.firstTask, copy.taskCount);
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
