#include "uProject.h"

#include <algorithm>

#include "FolderMarker.h"
#include "StatusIconIndex.h"
#include "TaskDeletion.h"
#include "TaskRecurrence.h"
#include "fileattributes.h"
#include "folders.h"
#include "guid.h"
#include "textcase.h"

namespace fq {
namespace {

const char kDeleteChildrenQuestion[] = "Are you sure you want to delete selected task and all the children tasks?";

// Index of the first of count paths whose upper-cased text equals the
// upper-cased argument, else -1.
template <class PathAt>
int IndexOfPath(int count, const std::string& path, PathAt pathAt) {
    const std::string wanted = platform::UpperCaseText(path);
    for (int i = 0; i < count; ++i)
        if (platform::UpperCaseText(pathAt(i)) == wanted) return i;
    return -1;
}

}  // namespace

std::string NewIdentifier() {
    // The registry form of a fresh GUID without its braces and hyphens.
    return platform::GuidDigits(platform::NewGuid());
}

std::string GetAppDataFolder() { return platform::ApplicationDataFolder(); }

// --- TSFFolder ---

void TSFFolder::Initialize() {
    // The file list is created empty with the folder and kept as it is.
    ID = NewIdentifier();
}

void TSFFolder::SetPath(const std::string& value) { Path = value; }
void TSFFolder::SetTaskID(const std::string& value) { TaskID = value; }

// --- TSFTask ---

void TSFTask::Initialize() {
    ID = NewIdentifier();
    Folders.Clear();
    Priority = 3;
    Progress = 0;
    StartDate = Now();
    EndDate = Now() + 1.0;
    Files.clear();
}

MarkingFailures TSFTask::AddItem(const std::string& path, const std::string& name, FolderMarker& marker) {
    MarkingFailures failures;
    if (platform::IsExistingDirectory(path))
        failures.Add(AddFolder(path, name, marker));
    else
        Files.push_back(path);
    failures.Add(MarkFolders(marker));
    return failures;
}

MarkingFailures TSFTask::AddFolder(const std::string& path, const std::string& name, FolderMarker& marker) {
    if (HasFolder(path)) return {};
    TSFFolder& folder = Folders.Add();
    folder.Initialize();
    folder.SetPath(path);
    folder.Name = name;
    folder.SetTaskID(ID);
    return MarkFolders(marker);
}

bool TSFTask::HasFolder(const std::string& path) const { return IndexOfFolder(path) >= 0; }

int TSFTask::IndexOfFolder(const std::string& path) const {
    return IndexOfPath(Folders.Count(), path, [this](int i) -> const SharedText& { return Folders.Items(i).Path; });
}

int TSFTask::IndexOfFile(const std::string& path) const {
    return IndexOfPath(static_cast<int>(Files.size()), path, [this](int i) -> const SharedText& { return Files[i]; });
}

void TSFTask::RemoveFolder(int index, FolderMarker& marker) {
    if (index < 0 || index >= Folders.Count()) return;
    UnmarkFolder(Folders.Items(index), marker);
    Folders.Delete(index);
}

void TSFTask::RemoveFile(int index) {
    if (index < 0 || index >= static_cast<int>(Files.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    Files.erase(Files.begin() + index);
}

MarkingFailures TSFTask::SetPriority(int value, FolderMarker& marker) {
    if (value < 1 || value > 5) return {};
    Priority = value;
    return MarkTaskFolders(*this, marker);
}

MarkingFailures TSFTask::SetProgress(int value, FolderMarker& marker) {
    if (value < 0 || value > 10) return {};
    Progress = value;
    // What rolling came to shows in the task itself: moved on, its rule
    // cleared, or its rule kept as it was.
    if (value == fennquill::kFullProgress) RollToNextOccurrence(*this, Now());
    return MarkTaskFolders(*this, marker);
}

// Marks with the progress as it is: a repeating task is not rolled on here.
MarkingFailures TSFTask::MarkFolders(FolderMarker& marker) {
    if (Progress < 0 || Progress > 10) return {};
    return MarkTaskFolders(*this, marker);
}

void TSFTask::SetTaskName(const std::string& value) { TaskName = value; }
void TSFTask::SetDescription(const std::string& value) { Description = value; }
void TSFTask::SetParentID(const std::string& value) { ParentID = value; }
void TSFTask::SetStartDate(TDateTime value) { StartDate = value; }
void TSFTask::SetEndDate(TDateTime value) { EndDate = value; }

// --- TSFTaskCollection ---

int TSFTaskCollection::IndexOfTask(const std::string& id) const {
    return positions_.Find(id, Count(), Shape(), [this](int i) { return Items(i).ID.View(); });
}

bool TSFTaskCollection::HasChildTasks(const std::string& id) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i).ParentID == id) return true;
    return false;
}

void TSFTaskCollection::DeleteTaskTree(const std::string& id, FolderMarker& marker) {
    const int index = IndexOfTask(id);
    if (index < 0) return;
    UnmarkAndDeleteTasks(*this, SubtreeInDeletionOrder(*this, index), marker);
}

// --- TSFProject ---

void TSFProject::Initialize() {
    Tasks.Clear();
    ID = NewIdentifier();
    StartDate = Now();
    Priority = 3;
}

std::string TSFProject::AddTask(const std::string& name, const std::string& parentId) {
    TSFTask& task = Tasks.Add();
    task.Initialize();
    task.TaskName = name;
    task.ParentID = parentId.empty() ? ID.View() : std::string_view(parentId);
    return task.ID;
}

void TSFProject::DeleteTask(const std::string& id, const ConfirmHandler& confirm, FolderMarker& marker) {
    try {
        const int index = Tasks.IndexOfTask(id);
        if (index < 0) return;
        if (Tasks.HasChildTasks(id)) {
            if (confirm && confirm(kDeleteChildrenQuestion)) Tasks.DeleteTaskTree(id, marker);
            return;
        }
        UnmarkAndDeleteTasks(Tasks, {index}, marker);
    } catch (const std::exception&) {
        // Deleting reports nothing; what was done stays done.
    }
}

TDateTime TSFProject::ProjectEndDate() const {
    TDateTime end = StartDate;
    for (int i = 0; i < Tasks.Count(); ++i) end = std::max(end, Tasks.Items(i).EndDate);
    return end;
}

// --- TSFProjectCollection ---

int TSFProjectCollection::IndexOfProjectOrTask(const std::string& id) const {
    const int project = IndexOfProject(id);
    return project >= 0 ? project : ProjectsHoldingTask(id).second;
}

int TSFProjectCollection::IndexOfProject(const std::string& id) const {
    return positions_.Find(id, Count(), Shape(), [this](int i) { return Items(i).ID.View(); });
}

std::pair<int, int> TSFProjectCollection::ProjectsHoldingTask(const std::string& id) const {
    return taskHolders_.Find(*this, id);
}

// --- TSFProjectManager ---

std::string TSFProjectManager::AddProject(const std::string& name) {
    TSFProject& project = Projects.Add();
    project.ProjectName = name;
    project.Initialize();
    return project.ID;
}

void TSFProjectManager::DeleteProject(const std::string& id, FolderMarker& marker) {
    try {
        const int index = Projects.IndexOfProjectOrTask(id);
        if (index < 0) return;
        TSFProject& project = Projects.Items(index);
        // The user has confirmed the whole project: every task goes without a
        // further question, the last first, each with its folders unmarked.
        for (int i = project.Tasks.Count() - 1; i >= 0; --i) {
            try {
                const TSFTask& task = project.Tasks.Items(i);
                for (int f = 0; f < task.Folders.Count(); ++f) UnmarkFolder(task.Folders.Items(f), marker);
            } catch (const std::exception&) {
                // An unmarking failure stops only that task's unmarking.
            }
        }
        Projects.Delete(index);
    } catch (const std::exception&) {
        // Deleting reports nothing; what was done stays done.
    }
}

bool TSFProjectManager::IsProjectId(const std::string& id) const { return Projects.IndexOfProject(id) >= 0; }

// As a scan from the first project would answer: a project with this ID
// before (or at) the first project holding such a task means "not a task".
bool TSFProjectManager::FindTaskProject(const std::string& id, std::string& projectId) const {
    const int holder = Projects.ProjectsHoldingTask(id).first;
    if (holder < 0) return false;
    const int project = Projects.IndexOfProject(id);
    if (project >= 0 && project <= holder) return false;
    projectId = Projects.Items(holder).ID;
    return true;
}

}  // namespace fq
