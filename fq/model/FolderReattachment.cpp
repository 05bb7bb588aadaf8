/*
 * Gathers every attached folder of a plan into a FolderList, and attaches a missing folder at the
 * place found for it. AttachedFolders walks projects and tasks in order while prefetching later
 * tasks' data. ReattachFolder finds the task by identifier and the folder by its old path again on
 * the current plan, checks both places on disk and the plan's other folders, then updates the
 * folder and re-marks its task.
 */
#include "FolderReattachment.h"

#include "fileattributes.h"
#include "foldername.h"

namespace fq {
namespace {

// The tasks, their folders and the texts lie scattered in memory: each is
// asked for a few turns before it is read, so that the walk seldom waits.
void FetchFoldersAhead(const TSFTaskCollection& tasks, int current) {
    constexpr int kTaskAhead = 12;
    constexpr int kFoldersAhead = 8;
    constexpr int kTextsAhead = 4;
    // __builtin_prefetch only hints the cache and does not change results. At task 0 this fetches
    // task 12's record, task 8's first folder, and task 4's identifier and first path, each
    // fetched after what points to it was fetched earlier.
    if (current + kTaskAhead < tasks.Count()) __builtin_prefetch(&tasks.Items(current + kTaskAhead));
    if (current + kFoldersAhead < tasks.Count()) {
        const TSFFolderCollection& folders = tasks.Items(current + kFoldersAhead).Folders;
        // Only the first folder record is fetched ahead.
        if (folders.Count() > 0) __builtin_prefetch(&folders.Items(0));
    }
    if (current + kTextsAhead < tasks.Count()) {
        const TSFTask& task = tasks.Items(current + kTextsAhead);
        __builtin_prefetch(task.ID.data());
        if (task.Folders.Count() > 0) __builtin_prefetch(task.Folders.Items(0).Path.data());
    }
}

// Every folder of every task is scanned, with exact string comparison of paths.
bool IsAttached(const TSFProjectManager& plan, const std::string& path) {
    for (int p = 0; p < plan.Projects.Count(); ++p) {
        const TSFTaskCollection& tasks = plan.Projects.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            const TSFFolderCollection& folders = tasks.Items(t).Folders;
            for (int f = 0; f < folders.Count(); ++f)
                if (folders.Items(f).Path == path) return true;
        }
    }
    return false;
}

TSFTask* TaskWithId(TSFProjectManager& plan, const std::string& taskId) {
    const int project = plan.Projects.IndexOfProjectOrTask(taskId);
    // The project position is checked against the collection's range before it is used.
    if (project < 0 || project >= plan.Projects.Count()) return nullptr;
    TSFTaskCollection& tasks = plan.Projects.Items(project).Tasks;
    const int task = tasks.IndexOfTask(taskId);
    return task < 0 ? nullptr : &tasks.Items(task);
}

TSFFolder* FolderWithPath(TSFTask& task, const std::string& path) {
    for (int i = 0; i < task.Folders.Count(); ++i)
        if (task.Folders.Items(i).Path == path) return &task.Folders.Items(i);
    return nullptr;
}

}  // namespace

// Room is made for a folder a task at first.
FolderList AttachedFolders(const TSFProjectManager& plan) {
    std::size_t taskCount = 0;
    // The total of tasks sizes the list for one folder per task.
    for (int p = 0; p < plan.Projects.Count(); ++p) taskCount += static_cast<std::size_t>(plan.Projects.Items(p).Tasks.Count());
    FolderList folders;
    folders.Reserve(taskCount);
    for (int p = 0; p < plan.Projects.Count(); ++p) {
        const TSFTaskCollection& tasks = plan.Projects.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            FetchFoldersAhead(tasks, t);
            const TSFTask& task = tasks.Items(t);
            // Consecutive folders of one task share a single identifier text in the list.
            for (int f = 0; f < task.Folders.Count(); ++f) folders.Add(task.ID, task.Folders.Items(f).Path);
        }
    }
    return folders;
}

std::optional<Reattachment> ReattachFolder(TSFProjectManager& plan, const MissingFolder& missing,
                                           const std::string& found, FolderMarker& marker) {
    TSFTask* task = TaskWithId(plan, missing.taskId);
    if (task == nullptr) return std::nullopt;
    TSFFolder* folder = FolderWithPath(*task, missing.path);
    // The old path must be missing now, the found place must exist as a directory, and no folder
    // of the plan may already be attached there.
    if (folder == nullptr || platform::IsExistingDirectory(missing.path) || !platform::IsExistingDirectory(found) ||
        IsAttached(plan, found))
        return std::nullopt;
    folder->SetPath(found);
    // The display name is derived from the new path set just before.
    folder->Name = platform::FolderDisplayName(found);
    // Marking failures are reported but do not undo the reattachment.
    return Reattachment{task->TaskName, MarkTaskFolders(*task, marker)};
}

}  // namespace fq
