// Attached folders that moved: looked for at start and whenever the item
// list shows a task, and attached again at their new place when exactly one
// folder marked with the task was found.
#include <QDir>

#include <utility>

#include "ErrorLog.h"
#include "FolderMarker.h"
#include "MovedFolderFinder.h"
#include "fileattributes.h"
#include "foldername.h"
#include "uMain.h"

namespace fq {
namespace {

// The tasks, their folders and the texts lie scattered in memory: each is
// asked for a few turns before it is read, so that the walk seldom waits.
void FetchFoldersAhead(const TSFTaskCollection& tasks, int current) {
    constexpr int kTaskAhead = 12;
    constexpr int kFoldersAhead = 8;
    constexpr int kTextsAhead = 4;
    if (current + kTaskAhead < tasks.Count()) __builtin_prefetch(&tasks.Items(current + kTaskAhead));
    if (current + kFoldersAhead < tasks.Count()) {
        const TSFFolderCollection& folders = tasks.Items(current + kFoldersAhead).Folders;
        if (folders.Count() > 0) __builtin_prefetch(&folders.Items(0));
    }
    if (current + kTextsAhead < tasks.Count()) {
        const TSFTask& task = tasks.Items(current + kTextsAhead);
        __builtin_prefetch(task.ID.data());
        if (task.Folders.Count() > 0) __builtin_prefetch(task.Folders.Items(0).Path.data());
    }
}

// Every folder of the plan, with its task; room is made for a folder a task
// at first.
FolderList AttachedFolders(const TSFProjectManager& plan) {
    std::size_t taskCount = 0;
    for (int p = 0; p < plan.Projects.Count(); ++p) taskCount += static_cast<std::size_t>(plan.Projects.Items(p).Tasks.Count());
    FolderList folders;
    folders.Reserve(taskCount);
    for (int p = 0; p < plan.Projects.Count(); ++p) {
        const TSFTaskCollection& tasks = plan.Projects.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            FetchFoldersAhead(tasks, t);
            const TSFTask& task = tasks.Items(t);
            for (int f = 0; f < task.Folders.Count(); ++f) folders.Add(task.ID, task.Folders.Items(f).Path);
        }
    }
    return folders;
}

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

TSFFolder* FolderWithPath(TSFTask& task, const std::string& path) {
    for (int i = 0; i < task.Folders.Count(); ++i)
        if (task.Folders.Items(i).Path == path) return &task.Folders.Items(i);
    return nullptr;
}

}  // namespace

std::unique_ptr<MovedFolderFinder> TfrmMain::MakeMovedFolderFinder() {
    const FolderSearchPlaces places{QDir::toNativeSeparators(QDir::homePath()).toStdString(), {}};
    return std::make_unique<MovedFolderFinder>(places, [this](const std::vector<FolderCandidates>& found) {
        for (const FolderCandidates& folder : found)
            if (folder.IsUnique()) foldersFound_.push_back(folder);
        ScheduleWhenIdle();
    });
}

// Whether each folder is there is asked away from the window's thread: at
// start that is every folder of the plan, which may lie on a slow disk.
void TfrmMain::LookForMovedFolders() { movedFolders_->LookAtEvery(AttachedFolders(manager_)); }

// The list has just looked at each of the task's folders: those it found
// missing are looked for.
void TfrmMain::LookForMovedFolders(const std::string& taskId, const std::vector<std::string>& missingPaths) {
    FolderList missing;
    for (const std::string& path : missingPaths) missing.Add(taskId, path);
    movedFolders_->Look(missing, [this] { return AttachedFolders(manager_); });
}

void TfrmMain::ReattachFoundFolders() {
    bool changed = false;
    for (const FolderCandidates& found : std::exchange(foldersFound_, {}))
        changed |= ReattachFoundFolder(found.missing, found.candidates.front());
    if (!changed) return;
    SavePlan();  // when it fails, kept in memory: the next save takes it
    RefillViews();
}

// The plan may have changed while the search ran: only a folder still
// attached at its old path, still missing there, and a place found that is
// still a folder nobody else has attached, are taken.
bool TfrmMain::ReattachFoundFolder(const MissingFolder& missing, const std::string& found) {
    const int project = manager_.Projects.IndexOfProjectOrTask(missing.taskId);
    if (project < 0 || project >= manager_.Projects.Count()) return false;
    TSFTaskCollection& tasks = manager_.Projects.Items(project).Tasks;
    const int taskIndex = tasks.IndexOfTask(missing.taskId);
    if (taskIndex < 0) return false;
    TSFTask& task = tasks.Items(taskIndex);
    TSFFolder* folder = FolderWithPath(task, missing.path);
    if (folder == nullptr || platform::IsExistingDirectory(missing.path) || !platform::IsExistingDirectory(found) ||
        IsAttached(manager_, found))
        return false;
    folder->SetPath(found);
    folder->Name = platform::FolderDisplayName(found);
    ReportError("Folder found again: " + missing.path + " is now " + found + " (task \"" + task.TaskName + "\")");
    // The marker went along; what the desktop shows by path is made afresh.
    ReportMarkingFailures(MarkTaskFolders(task, services_.marker));
    return true;
}

}  // namespace fq
