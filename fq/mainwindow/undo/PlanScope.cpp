/*
 * Keeps, for each project identifier, whether the whole project is held and which task identifiers
 * are, in a map that only grows.
 */
#include "PlanScope.h"

#include "TaskDeletion.h"

namespace fq {

void PlanScope::AddWholeProject(const std::string& projectId) { projects_[projectId].whole = true; }

// try_emplace leaves an existing entry's whole flag and tasks as they were.
void PlanScope::AddProject(const std::string& projectId) { projects_.try_emplace(projectId); }

void PlanScope::AddTask(const std::string& projectId, const std::string& taskId) {
    projects_[projectId].tasks.insert(taskId);
}

// The project joins even when taskId is not among its tasks.
void PlanScope::AddTaskTree(const TSFProject& project, const std::string& taskId) {
    AddProject(project.ID);
    const int root = project.Tasks.IndexOfTask(taskId);
    if (root < 0) return;
    for (const int index : SubtreeInDeletionOrder(project.Tasks, root)) AddTask(project.ID, project.Tasks.Items(index).ID);
}

void PlanScope::Merge(const PlanScope& other) {
    for (const auto& [projectId, part] : other.projects_) {
        ProjectPart& mine = projects_[projectId];
        // Whole in either scope stays whole; the task sets join.
        mine.whole = mine.whole || part.whole;
        mine.tasks.insert(part.tasks.begin(), part.tasks.end());
    }
}

bool PlanScope::HoldsWholeProject(const std::string& projectId) const {
    const auto found = projects_.find(projectId);
    return found != projects_.end() && found->second.whole;
}

bool PlanScope::HoldsTask(const std::string& projectId, const std::string& taskId) const {
    const auto found = projects_.find(projectId);
    // A whole project holds every task, listed or not.
    return found != projects_.end() && (found->second.whole || found->second.tasks.contains(taskId));
}

}  // namespace fq
