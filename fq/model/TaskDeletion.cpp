/*
 * Finds a task's subtree through ParentID links in post-order, then unmarks and deletes the listed
 * tasks in one pass. The positions from SubtreeInDeletionOrder are used before anything is
 * deleted, so they must come from the same, unchanged list.
 */
#include "TaskDeletion.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "FolderMarker.h"

namespace fq {

std::vector<int> SubtreeInDeletionOrder(const TSFTaskCollection& tasks, int rootIndex) {
    std::unordered_map<std::string_view, std::vector<int>> childrenOf;
    // Groups every position under the ParentID text it names, in list order. The keys are views
    // into the tasks, so the map is only good while the list is unchanged.
    for (int i = 0; i < tasks.Count(); ++i) childrenOf[tasks.Items(i).ParentID].push_back(i);

    struct Visit {
        int index;
        std::size_t childrenTaken;
    };
    // seen stops any task from being entered twice. A parent cycle, or a child named under an ID
    // that two tasks share, still yields each position once.
    std::vector<bool> seen(static_cast<std::size_t>(tasks.Count()), false);
    std::vector<int> order;
    std::vector<Visit> path{{rootIndex, 0}};  // an explicit stack: chains can be deep
    seen[static_cast<std::size_t>(rootIndex)] = true;
    while (!path.empty()) {
        Visit& visit = path.back();
        const auto found = childrenOf.find(tasks.Items(visit.index).ID);
        const std::vector<int>* children = found == childrenOf.end() ? nullptr : &found->second;
        if (children != nullptr && visit.childrenTaken < children->size()) {
            // Children are taken from the last one back: with children at positions 2 and 5, the
            // subtree of 5 is emitted before 2.
            const int child = (*children)[children->size() - 1 - visit.childrenTaken++];
            if (!seen[static_cast<std::size_t>(child)]) {
                seen[static_cast<std::size_t>(child)] = true;
                path.push_back({child, 0});
            }
            continue;
        }
        // Every child has been taken, so the task follows all its descendants and the root comes
        // last.
        order.push_back(visit.index);
        path.pop_back();
    }
    return order;
}

void UnmarkAndDeleteTasks(TSFTaskCollection& tasks, const std::vector<int>& indexesInOrder, FolderMarker& marker) {
    // Keeps addresses, which stay fixed until deletion, rather than positions, so that a single
    // DeleteUnless removes exactly the tasks that were finished.
    std::unordered_set<const TSFTask*> finished;
    auto deleteFinished = [&] {
        tasks.DeleteUnless([&](const TSFTask& task) { return !finished.contains(&task); });
    };
    try {
        for (int index : indexesInOrder) {
            TSFTask& task = tasks.Items(index);
            for (int f = 0; f < task.Folders.Count(); ++f) UnmarkFolder(task.Folders.Items(f), marker);
            task.Folders.Clear();
            finished.insert(&task);
        }
    } catch (...) {
        // The tasks already unmarked are removed before the error goes on. The failing task and
        // those after it stay in the list.
        deleteFinished();
        throw;
    }
    deleteFinished();
}

}  // namespace fq
