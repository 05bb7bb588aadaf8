/*
 * Indexes one project's task list by parent identifier, so that children and ancestors are found
 * by place instead of by searching the list. The constructor groups task places by ParentID into
 * members_, with groupStart_ marking where each group begins. It then records, for each task, the
 * group that names it as parent, and derives parentOf_ from those groups. ChildrenOf and
 * ChildrenOfProject read one group, and PathFromProject walks parentOf_ upward.
 */
#include "TaskNesting.h"

#include <string_view>
#include <unordered_map>

namespace fq {

// One pass numbers the distinct parent identifiers and counts each group's
// members; a second lays the groups out one after the other, members in
// list order.
TaskNesting::TaskNesting(const ProjectCopy& project, std::span<const TaskCopy> tasks) {
    const std::size_t count = tasks.size();
    // The keys view the tasks' own strings and are valid only while the constructor runs; the map
    // is local, so no view outlives it.
    std::unordered_map<std::string_view, int> groupOfParentId;
    groupOfParentId.reserve(count);
    std::vector<int> groupOfMember(count);
    std::vector<int> sizes;
    for (std::size_t t = 0; t < count; ++t) {
        // try_emplace gives a new ParentID the next group number, and a repeated one finds its
        // existing group. Example: parents P, A, P give groups 0, 1, 0 and sizes 2, 1.
        const auto [entry, added] = groupOfParentId.try_emplace(tasks[t].ParentID, static_cast<int>(sizes.size()));
        if (added) sizes.push_back(0);
        groupOfMember[t] = entry->second;
        ++sizes[static_cast<std::size_t>(entry->second)];
    }
    // Prefix sums of the sizes: sizes 2, 1 give groupStart_ 0, 2, 3, where the last entry is the
    // end of members_.
    groupStart_.assign(sizes.size() + 1, 0);
    for (std::size_t g = 0; g < sizes.size(); ++g) groupStart_[g + 1] = groupStart_[g] + sizes[g];
    members_.resize(count);
    // filled starts at each group's beginning and moves on as members are placed. Walking the
    // tasks in order keeps each group in list order: for the example above, members_ becomes 0, 2,
    // 1.
    std::vector<int> filled(groupStart_.begin(), groupStart_.end() - 1);
    for (std::size_t t = 0; t < count; ++t) members_[static_cast<std::size_t>(filled[static_cast<std::size_t>(groupOfMember[t])]++)] = static_cast<int>(t);

    auto groupNaming = [&](std::string_view id) {
        const auto found = groupOfParentId.find(id);
        return found == groupOfParentId.end() ? kNone : found->second;
    };
    projectGroup_ = groupNaming(project.ID);
    groupOfTask_.resize(count);
    parentOf_.assign(count, kNone);
    // Project children are marked first. A task whose ParentID is the project's identifier then
    // keeps kProject, even when some task also carries that identifier.
    for (const int child : ChildrenOfProject()) parentOf_[static_cast<std::size_t>(child)] = kProject;
    for (std::size_t t = 0; t < count; ++t) {
        groupOfTask_[t] = groupNaming(tasks[t].ID);
        // Only the first task by place that carries an identifier becomes the parent; tasks with
        // the same identifier later in the list leave parentOf_ untouched.
        for (const int child : ChildrenOf(static_cast<int>(t)))
            if (parentOf_[static_cast<std::size_t>(child)] == kNone) parentOf_[static_cast<std::size_t>(child)] = static_cast<int>(t);
    }
}

// kNone, meaning no task names this one as parent, gives an empty span.
std::span<const int> TaskNesting::Group(int group) const {
    if (group == kNone) return {};
    const auto g = static_cast<std::size_t>(group);
    return std::span<const int>(members_).subspan(static_cast<std::size_t>(groupStart_[g]),
                                                  static_cast<std::size_t>(groupStart_[g + 1] - groupStart_[g]));
}

std::span<const int> TaskNesting::ChildrenOf(int task) const {
    if (task < 0 || static_cast<std::size_t>(task) >= groupOfTask_.size()) return {};
    return Group(groupOfTask_[static_cast<std::size_t>(task)]);
}

// A chain longer than the list has gone round a cycle.
std::vector<int> TaskNesting::PathFromProject(int task) const {
    std::vector<int> path;
    // The walk ends on a negative place, on a place outside the list, or once the path is longer
    // than the list, which only a cycle can reach. Each of these returns empty.
    for (int place = task; place >= 0 && static_cast<std::size_t>(place) < parentOf_.size() && path.size() <= parentOf_.size();
         place = parentOf_[static_cast<std::size_t>(place)]) {
        path.push_back(place);
        // Reaching a task whose parent is the project ends the walk. The path was gathered
        // bottom-up, so it is reversed to put that top task first.
        if (parentOf_[static_cast<std::size_t>(place)] == kProject) return {path.rbegin(), path.rend()};
    }
    return {};
}

}  // namespace fq
