/*
 * Moves the scope's part out of the plan, merges it three ways with a fresh copy of the target
 * state and the earlier state as base, and puts the merged projects and tasks back near their
 * remembered places. Places are keyed by item address, so they are noted after the items are taken
 * or copied and before the merge. Task markings are read before and after the merge, and their
 * difference goes to the folder marker.
 */
#include "PartRestore.h"

#include <limits>
#include <unordered_map>
#include <utility>

#include "ItemCopies.h"
#include "PlanMerge.h"
#include "TaskMarkings.h"

namespace fq {
namespace {

// Where each item of the parts (by its address, which merging keeps) had
// its place.
class Places {
public:
    // Both parts are noted into one map; each part's places are indices in the plan's lists as
    // they stood when that part was taken or copied.
    void Note(const PlanPart& part) {
        for (int p = 0; p < part.projects.Count(); ++p) {
            const TSFProject& project = part.projects.Items(p);
            places_[&project] = part.projectPlaces[static_cast<std::size_t>(p)];
            for (int t = 0; t < project.Tasks.Count(); ++t)
                places_[&project.Tasks.Items(t)] = part.taskPlaces[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)];
        }
    }
    // An item noted in neither part gets kLast, which PutBack reaches only once the list's own
    // items are used up, so such an item goes to the end.
    int Of(const void* item) const {
        const auto found = places_.find(item);
        return found == places_.end() ? kLast : found->second;
    }

private:
    static constexpr int kLast = std::numeric_limits<int>::max();
    std::unordered_map<const void*, int> places_;
};

// Moves what scope holds out of the plan: whole projects themselves, shells
// of their fields for the others, holding the tasks taken.
PlanPart TakePart(TSFProjectManager& plan, const PlanScope& scope) {
    PlanPart part;
    TSFProjectCollection::Handed kept;
    TSFProjectCollection::Handed taken;
    TSFProjectCollection::Handed projects = plan.Projects.TakeAll();
    for (std::size_t p = 0; p < projects.size(); ++p) {
        PooledItem<TSFProject>& project = projects[p];
        if (!scope.HoldsProject(project->ID)) {
            kept.push_back(std::move(project));
            continue;
        }
        // p is the project's index in the whole plan before any project was removed, as CopyPart
        // records it.
        part.projectPlaces.push_back(static_cast<int>(p));
        std::vector<int>& taskPlaces = part.taskPlaces.emplace_back();
        // A whole project leaves the plan, each of its tasks at its own index.
        if (scope.HoldsWholeProject(project->ID)) {
            for (int t = 0; t < project->Tasks.Count(); ++t) taskPlaces.push_back(t);
            taken.push_back(std::move(project));
            continue;
        }
        // Otherwise the project stays with the tasks the scope does not hold, and a shell copy of
        // its fields carries the held tasks, each with its index in the full task list.
        auto shell = PooledItem<TSFProject>::Make();
        CopyProjectFields(*project, *shell);
        TSFTaskCollection::Handed keptTasks;
        TSFTaskCollection::Handed takenTasks;
        TSFTaskCollection::Handed tasks = project->Tasks.TakeAll();
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            if (scope.HoldsTask(project->ID, tasks[t]->ID)) {
                taskPlaces.push_back(static_cast<int>(t));
                takenTasks.push_back(std::move(tasks[t]));
            } else {
                keptTasks.push_back(std::move(tasks[t]));
            }
        }
        project->Tasks.Adopt(std::move(keptTasks));
        shell->Tasks.Adopt(std::move(takenTasks));
        kept.push_back(std::move(project));
        taken.push_back(std::move(shell));
    }
    plan.Projects.Adopt(std::move(kept));
    part.projects.Adopt(std::move(taken));
    return part;
}

// The items join the list, each as near its place as the items around it
// allow; the items and the list keep their orders.
template <class T>
void PutBack(TCollection<T>& list, typename TCollection<T>::Handed items, const std::vector<int>& places) {
    if (items.empty()) return;
    typename TCollection<T>::Handed rest = list.TakeAll();
    typename TCollection<T>::Handed joined;
    joined.reserve(rest.size() + items.size());
    std::size_t r = 0;
    std::size_t i = 0;
    while (r < rest.size() || i < items.size()) {
        // An item takes the next slot once its place is at or below the joined length, or when the
        // list is used up: list A, B, C with items X at 1 and Y at 5 gives A, X, B, C, Y.
        const bool itemsTurn =
            i < items.size() && (r == rest.size() || places[i] <= static_cast<int>(joined.size()));
        joined.push_back(std::move(itemsTurn ? items[i++] : rest[r++]));
    }
    list.Adopt(std::move(joined));
}

// The merged projects go back: whole ones, or shells whose project the plan
// no longer holds, into the list of projects; the tasks of the other shells
// into their projects.
void PutBackPart(TSFProjectManager& plan, const PlanScope& scope, TSFProjectCollection& merged, const Places& places) {
    TSFProjectCollection::Handed projects;
    std::vector<int> projectPlaces;
    for (PooledItem<TSFProject>& project : merged.TakeAll()) {
        // A whole project, or a shell whose project is gone from the plan, returns as a project at
        // its place; a shell whose project remains gives only its tasks to it, and the shell
        // itself is not put back.
        const int holder = scope.HoldsWholeProject(project->ID) ? -1 : plan.Projects.IndexOfProject(project->ID);
        if (holder < 0) {
            projectPlaces.push_back(places.Of(project.get()));
            projects.push_back(std::move(project));
            continue;
        }
        TSFTaskCollection::Handed tasks = project->Tasks.TakeAll();
        std::vector<int> taskPlaces;
        for (const PooledItem<TSFTask>& task : tasks) taskPlaces.push_back(places.Of(task.get()));
        PutBack(plan.Projects.Items(holder).Tasks, std::move(tasks), taskPlaces);
    }
    PutBack(plan.Projects, std::move(projects), projectPlaces);
}

}  // namespace

MarkingFailures RestorePart(TSFProjectManager& plan, const PlanScope& scope, const PlanPart& from, const PlanPart& to,
                            FolderMarker& marker) {
    // The scope's part leaves the plan, so the merge works on it alone.
    PlanPart ours = TakePart(plan, scope);
    // Read before MergePlans changes ours.
    const TaskMarkings before(ours.projects);
    // A copy, so the history's own `to` stays as it is for a later undo or redo.
    PlanPart theirs = CopyPart(to);
    Places places;
    places.Note(ours);
    places.Note(theirs);
    MergePlans(from.projects, ours.projects, std::move(theirs.projects));
    // Read before PutBackPart, which empties ours.projects into the plan.
    const TaskMarkings after(ours.projects);
    PutBackPart(plan, scope, ours.projects, places);
    return after.MarkChangesSince(before, marker);
}

}  // namespace fq
