// Attached folders that moved: looked for at start and whenever the item
// list shows a task, and attached again at their new place when exactly one
// folder marked with the task was found.
#include <QDir>
#include <QTreeView>

#include <utility>

#include "ErrorLog.h"
#include "FirstPaint.h"
#include "FolderReattachment.h"
#include "MovedFolderFinder.h"
#include "uMain.h"
#include "undo/PlanScope.h"

namespace fq {

std::unique_ptr<MovedFolderFinder> TfrmMain::MakeMovedFolderFinder() {
    const FolderSearchPlaces places{QDir::toNativeSeparators(QDir::homePath()).toStdString(), {}};
    return std::make_unique<MovedFolderFinder>(places, [this](const std::vector<FolderCandidates>& found) {
        for (const FolderCandidates& folder : found)
            if (folder.IsUnique()) foldersFound_.push_back(folder);
        ScheduleWhenIdle();
    });
}

// Whether each folder is there is asked away from the window's thread: at
// start that is every folder of the plan, which may lie on a slow disk. The
// search begins once the tree has been painted: gathering every folder and
// walking the disk would otherwise take the processor from the window's
// first appearance.
void TfrmMain::LookForMovedFolders() {
    movedFolders_->LookAtEveryWhenDue([this] { return AttachedFolders(manager_); });
    AfterFirstPaint(*vtTree->viewport(), [this] { movedFolders_->TakeUpDue(); });
}

// The list has just looked at each of the task's folders: those it found
// missing are looked for.
void TfrmMain::LookForMovedFolders(const std::string& taskId, const std::vector<std::string>& missingPaths) {
    FolderList missing;
    for (const std::string& path : missingPaths) missing.Add(taskId, path);
    movedFolders_->Look(missing, [this] { return AttachedFolders(manager_); });
}

void TfrmMain::ReattachFoundFolders() {
    const std::vector<FolderCandidates> found = std::exchange(foldersFound_, {});
    PlanScope tasks;
    for (const FolderCandidates& folder : found) tasks.Merge(ScopeOfTask(folder.missing.taskId));
    bool changed = false;
    RecordChange(QStringLiteral("Attach Moved Folders"), std::move(tasks), [&](PlanScope&) {
        for (const FolderCandidates& folder : found)
            changed |= ReattachFoundFolder(folder.missing, folder.candidates.front());
    });
    if (!changed) return;
    SavePlan();  // when it fails, kept in memory: the next save takes it
    RefillViews();
}

// The plan may have changed while the search ran: ReattachFolder takes only
// what still holds.
bool TfrmMain::ReattachFoundFolder(const MissingFolder& missing, const std::string& found) {
    const std::optional<Reattachment> reattached = ReattachFolder(manager_, missing, found, services_.marker);
    if (!reattached) return false;
    ReportError("Folder found again: " + missing.path + " is now " + found + " (task \"" + reattached->taskName + "\")");
    ReportMarkingFailures(reattached->markingFailures);
    return true;
}

}  // namespace fq
