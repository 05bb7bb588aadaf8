#include "FolderMarker.h"

#include <algorithm>

#include "folders.h"
#include "uProject.h"

namespace fq {

MarkingFailures MarkTaskFolders(const TSFTask& task, FolderMarker& marker) {
    MarkingFailures failures;
    for (int i = 0; i < task.Folders.Count(); ++i) {
        const TSFFolder& folder = task.Folders.Items(i);
        for (std::string& cause :
             marker.SetFolderIcon(folder.Path, task.ID, platform::ProgramDirectory(), task.Priority, task.Progress))
            failures.Add({folder.Path, std::move(cause)});
    }
    return failures;
}

void MarkingFailures::Add(const MarkingFailure& failure) {
    if (std::find(failures_.begin(), failures_.end(), failure) == failures_.end()) failures_.push_back(failure);
}

void MarkingFailures::Add(const MarkingFailures& more) {
    for (const MarkingFailure& failure : more.failures_) Add(failure);
}

void UnmarkFolder(const TSFFolder& folder, FolderMarker& marker) { marker.ClearFolder(folder.Path); }

}  // namespace fq
