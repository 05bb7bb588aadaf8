/*
 * Default multi-folder marking, the marking pass of one task, and the duplicate-free collecting of
 * failures. MarkTaskFolders copies the task's folder paths, passes them with the task's
 * identifier, priority, progress and the program directory to a single SetFolderIcons call, then
 * pairs each folder with each cause reported for it.
 */
#include "FolderMarker.h"

#include <algorithm>

#include "folders.h"
#include "uProject.h"

namespace fq {

std::vector<std::vector<std::string>> FolderMarker::SetFolderIcons(const std::vector<std::string>& folders,
                                                                   const std::string& taskId,
                                                                   const std::string& programDirectory, int priority,
                                                                   int progress) {
    std::vector<std::vector<std::string>> causes;
    // One list of causes per folder, in the folders' order; an empty list means that folder was
    // marked.
    for (const std::string& folder : folders)
        causes.push_back(SetFolderIcon(folder, taskId, programDirectory, priority, progress));
    return causes;
}

MarkingFailures MarkTaskFolders(const TSFTask& task, FolderMarker& marker) {
    std::vector<std::string> folders;
    for (int i = 0; i < task.Folders.Count(); ++i) folders.push_back(task.Folders.Items(i).Path);
    const std::vector<std::vector<std::string>> causes =
        marker.SetFolderIcons(folders, task.ID, platform::ProgramDirectory(), task.Priority, task.Progress);
    MarkingFailures failures;
    for (std::size_t i = 0; i < folders.size(); ++i)
        for (const std::string& cause : causes.at(i)) failures.Add({folders[i], cause});
    return failures;
}

void MarkingFailures::Add(const MarkingFailure& failure) {
    // A linear search keeps the first occurrence and the order failures arose in.
    if (std::find(failures_.begin(), failures_.end(), failure) == failures_.end()) failures_.push_back(failure);
}

void MarkingFailures::Add(const MarkingFailures& more) {
    for (const MarkingFailure& failure : more.failures_) Add(failure);
}

// The marker is cleared by path alone.
void UnmarkFolder(const TSFFolder& folder, FolderMarker& marker) { marker.ClearFolder(folder.Path); }

}  // namespace fq
