/*
 * Copies and compares projects and tasks through std::tie tuples of their fields, so one list of
 * fields serves both assignment from a constant item's tie and == between two ties. A field added
 * to a list is therefore copied and compared alike. A task's folders are copied into fresh entries
 * of the target's list and compared pairwise in order.
 */
#include "ItemCopies.h"

#include <tuple>

namespace fq {
namespace {

// For a constant item, a tie of constant fields; else one to assign to.
template <class Folder>
auto FolderFields(Folder& f) { return std::tie(f.Name, f.Path, f.Files, f.ParentID, f.ID, f.TaskID); }

template <class Task>
auto TaskFields(Task& t) {
    return std::tie(t.TaskName, t.Progress, t.ProjectID, t.ID, t.Priority, t.StartDate, t.EndDate, t.Description,
                    t.ParentID, t.Files, t.Reminder, t.Recurrence, t.RecurrenceCatchUp);
}

template <class Project>
auto ProjectFields(Project& p) {
    return std::tie(p.ProjectName, p.StartDate, p.Priority, p.Description, p.ID);
}

}  // namespace

void CopyProjectFields(const TSFProject& from, TSFProject& to) { ProjectFields(to) = ProjectFields(from); }

void CopyTask(const TSFTask& from, TSFTask& to) {
    TaskFields(to) = TaskFields(from);
    // to's old folders are dropped, not merged; Reserve keeps the loop from growing the list
    // folder by folder.
    to.Folders.Clear();
    to.Folders.Reserve(from.Folders.Count());
    for (int i = 0; i < from.Folders.Count(); ++i) FolderFields(to.Folders.Add()) = FolderFields(from.Folders.Items(i));
}

bool SameProjectFields(const TSFProject& a, const TSFProject& b) { return ProjectFields(a) == ProjectFields(b); }

bool SameTask(const TSFTask& a, const TSFTask& b) {
    // Counts are checked first so Items(i) never runs past b's folders; the same folders in
    // another order count as different.
    if (TaskFields(a) != TaskFields(b) || a.Folders.Count() != b.Folders.Count()) return false;
    for (int i = 0; i < a.Folders.Count(); ++i)
        if (FolderFields(a.Folders.Items(i)) != FolderFields(b.Folders.Items(i))) return false;
    return true;
}

}  // namespace fq
