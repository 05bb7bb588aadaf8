/*
 * TaskHolders records which project positions hold task identifiers of a given hash, in an
 * open-addressed table of power-of-two size with linear probing. Find first refreshes the table
 * from the collection's change counters, then probes from the identifier's hash and confirms each
 * candidate with IndexOfTask, keeping the lowest and highest matching position. Refresh does
 * nothing while ListChanges is unchanged, indexes only appended projects and tasks while the
 * shapes match, and otherwise rebuilds from scratch.
 */
#include "IdIndex.h"

#include <algorithm>
#include <utility>

#include "uProject.h"

namespace fq {
namespace {

std::size_t HashOf(std::string_view id) { return std::hash<std::string_view>{}(id); }

}  // namespace

std::pair<int, int> TaskHolders::Find(const TSFProjectCollection& projects, const std::string& id) {
    Refresh(projects);
    int first = -1, last = -1;
    // With no slots, holders_.size() - 1 would wrap around as a mask.
    if (holders_.empty()) return {first, last};
    const std::size_t hash = HashOf(id);
    // Probing runs to an empty slot, since one hash may be held by several projects in any slot
    // order; Reserve keeps at most half the slots used, so an empty slot is always reached.
    for (std::size_t slot = hash & (holders_.size() - 1); holders_[slot].project >= 0; slot = Next(slot)) {
        const int position = holders_[slot].project;
        // Equal hashes may come from different identifiers, so the project itself is asked for the
        // task.
        if (holders_[slot].hash != hash || projects.Items(position).Tasks.IndexOfTask(id) < 0) continue;
        first = first < 0 ? position : std::min(first, position);
        last = std::max(last, position);
    }
    return {first, last};
}

// Without a change to the plan's lists since the last look-up nothing is checked; else
// new projects and tasks appended to a project are indexed, and any other
// change to the lists indexes the plan again.
void TaskHolders::Refresh(const TSFProjectCollection& projects) {
    const std::uint64_t changes = projects.ListChanges();
    if (changes == seenChanges_) return;
    seenChanges_ = changes;
    // A changed project list shape or fewer projects than indexed makes the stored positions
    // unreliable.
    if (projects.Shape() != projectsShape_ || projects.Count() < static_cast<int>(states_.size())) return Rebuild(projects);
    for (int position = 0; position < static_cast<int>(states_.size()); ++position) {
        // A project whose task list changed other than by appending.
        if (projects.Items(position).Tasks.Shape() != states_[static_cast<std::size_t>(position)].tasksShape)
            return Rebuild(projects);
    }
    // Known projects index their appended tasks; a new project gets its state appended at its
    // position.
    for (int position = 0; position < projects.Count(); ++position) IndexTasks(projects, position);
}

void TaskHolders::Rebuild(const TSFProjectCollection& projects) {
    holders_.clear();
    used_ = 0;
    states_.clear();
    projectsShape_ = projects.Shape();
    std::size_t tasks = 0;
    for (int position = 0; position < projects.Count(); ++position) tasks += static_cast<std::size_t>(projects.Items(position).Tasks.Count());
    // One holder per task is an upper bound, since a project is held once per hash.
    Reserve(tasks);
    for (int position = 0; position < projects.Count(); ++position) IndexTasks(projects, position);
}

// Indexes the tasks of the project that were not indexed yet.
void TaskHolders::IndexTasks(const TSFProjectCollection& projects, int projectPosition) {
    const TSFTaskCollection& tasks = projects.Items(projectPosition).Tasks;
    const auto stateAt = static_cast<std::size_t>(projectPosition);
    // Positions are visited from 0 upward, so a new project's state always goes at the end.
    if (stateAt == states_.size()) states_.push_back({tasks.Shape(), 0});
    ProjectState& state = states_[stateAt];
    // Room for the tasks not yet indexed, counted before the loop advances tasksIndexed.
    Reserve(used_ + static_cast<std::size_t>(tasks.Count() - state.tasksIndexed));
    for (; state.tasksIndexed < tasks.Count(); ++state.tasksIndexed)
        Insert({HashOf(tasks.Items(state.tasksIndexed).ID), projectPosition});
}

void TaskHolders::Reserve(std::size_t holders) {
    // For 20 holders: 16, 32, then 64, the first size at least 40.
    std::size_t wanted = 16;
    while (wanted < 2 * holders) wanted *= 2;
    if (wanted <= holders_.size()) return;
    // The new table starts all empty; used_ is reset because each reinsertion counts again.
    std::vector<Holder> old = std::exchange(holders_, std::vector<Holder>(wanted, Holder{0, -1}));
    used_ = 0;
    for (const Holder& holder : old)
        if (holder.project >= 0) Insert(holder);
}

// Nothing when the project holds an identifier of this hash already.
void TaskHolders::Insert(Holder holder) {
    std::size_t slot = holder.hash & (holders_.size() - 1);
    for (; holders_[slot].project >= 0; slot = Next(slot))
        if (holders_[slot].hash == holder.hash && holders_[slot].project == holder.project) return;
    holders_[slot] = holder;
    ++used_;
}

}  // namespace fq
