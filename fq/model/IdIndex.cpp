#include "IdIndex.h"

#include <algorithm>
#include <atomic>

#include "uProject.h"

namespace fq {
namespace {

std::atomic<std::uint64_t> g_modelListChanges{0};

std::size_t HashOf(const std::string& id) { return std::hash<std::string>{}(id); }

}  // namespace

std::uint64_t ModelListChanges() { return g_modelListChanges.load(std::memory_order_relaxed); }
void CountModelListChange() { g_modelListChanges.fetch_add(1, std::memory_order_relaxed); }

std::pair<int, int> TaskHolders::Find(const TSFProjectCollection& projects, const std::string& id) {
    Refresh(projects);
    int first = -1, last = -1;
    const auto [begin, end] = holders_.equal_range(HashOf(id));
    for (auto holder = begin; holder != end; ++holder) {
        const int position = holder->second;
        if (projects.Items(position).Tasks.IndexOfTask(id) < 0) continue;
        first = first < 0 ? position : std::min(first, position);
        last = std::max(last, position);
    }
    return {first, last};
}

// Without a change anywhere since the last look-up nothing is checked; else
// new projects and tasks appended to a project are indexed, and any other
// change to the lists indexes the plan again.
void TaskHolders::Refresh(const TSFProjectCollection& projects) {
    const std::uint64_t changes = ModelListChanges();
    if (changes == seenChanges_) return;
    seenChanges_ = changes;
    if (projects.Shape() != projectsShape_ || projects.Count() < static_cast<int>(states_.size())) return Rebuild(projects);
    for (int position = 0; position < static_cast<int>(states_.size()); ++position) {
        if (projects.Items(position).Tasks.Shape() != states_[static_cast<std::size_t>(position)].tasksShape)
            return Rebuild(projects);
    }
    for (int position = 0; position < projects.Count(); ++position) IndexTasks(projects, position);
}

void TaskHolders::Rebuild(const TSFProjectCollection& projects) {
    holders_.clear();
    states_.clear();
    projectsShape_ = projects.Shape();
    for (int position = 0; position < projects.Count(); ++position) IndexTasks(projects, position);
}

// Indexes the tasks of the project that were not indexed yet.
void TaskHolders::IndexTasks(const TSFProjectCollection& projects, int projectPosition) {
    const TSFTaskCollection& tasks = projects.Items(projectPosition).Tasks;
    const auto stateAt = static_cast<std::size_t>(projectPosition);
    if (stateAt == states_.size()) states_.push_back({tasks.Shape(), 0});
    ProjectState& state = states_[stateAt];
    for (; state.tasksIndexed < tasks.Count(); ++state.tasksIndexed) {
        const std::size_t hash = HashOf(tasks.Items(state.tasksIndexed).ID);
        const auto [begin, end] = holders_.equal_range(hash);
        if (std::none_of(begin, end, [&](const auto& holder) { return holder.second == projectPosition; }))
            holders_.emplace(hash, projectPosition);
    }
}

}  // namespace fq
