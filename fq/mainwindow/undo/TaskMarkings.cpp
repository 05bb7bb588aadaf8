/*
 * Snapshots each task of the projects (its address, identifier, priority, progress and folder
 * paths) and reconciles an older snapshot with this one on the folder markers. The constructor
 * fills markings_ project by project, task by task, and maps each task address to its index, which
 * Find uses. MarkChangesSince first unmarks the old folders no longer held, then re-marks whole
 * tasks that are new or differ.
 */
#include "TaskMarkings.h"

#include <algorithm>
#include <exception>

namespace fq {

TaskMarkings::TaskMarkings(const TSFProjectCollection& projects) {
    for (int p = 0; p < projects.Count(); ++p) {
        const TSFTaskCollection& tasks = projects.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            const TSFTask& task = tasks.Items(t);
            // The reference points into markings_ and is used only before the next emplace_back,
            // which may move the elements.
            Marking& marking = markings_.emplace_back(Marking{&task, task.ID, task.Priority, task.Progress, {}});
            for (int f = 0; f < task.Folders.Count(); ++f) marking.folders.push_back(task.Folders.Items(f).Path);
            // An index is stored rather than a pointer, since markings_ may reallocate as it
            // grows.
            indexOf_.emplace(&task, markings_.size() - 1);
        }
    }
}

const TaskMarkings::Marking* TaskMarkings::Find(const TSFTask* task) const {
    const auto found = indexOf_.find(task);
    return found == indexOf_.end() ? nullptr : &markings_[found->second];
}

MarkingFailures TaskMarkings::MarkChangesSince(const TaskMarkings& before, FolderMarker& marker) const {
    MarkingFailures failures;
    for (const Marking& old : before.markings_) {
        const Marking* now = Find(old.task);
        for (const std::string& folder : old.folders) {
            // A folder still held by the same task, matched by address, keeps its marker; a task
            // gone from here unmarks all its old folders.
            if (now != nullptr && std::find(now->folders.begin(), now->folders.end(), folder) != now->folders.end())
                continue;
            try {
                marker.ClearFolder(folder);
            } catch (const std::exception& error) {
                // A failing ClearFolder is recorded with the exception's text, and the pass goes
                // on.
                failures.Add({folder, error.what()});
            }
        }
    }
    for (const Marking& now : markings_) {
        const Marking* old = before.Find(now.task);
        // Equality compares pointer, identifier, priority, progress and the folders in order, so
        // reordering a task's folders also re-marks it.
        if (old == nullptr || !(*old == now)) failures.Add(MarkTaskFolders(*now.task, marker));
    }
    return failures;
}

}  // namespace fq
