#pragma once
// The user's plan in memory: projects, their tasks, and the folders and files
// attached to tasks; and its one file on disk.
//
// Everything is looked up by identifier text: callers keep identifiers, never
// references to these objects across operations. Failures are raised as
// std::runtime_error (or a subclass) carrying the text the user may see;
// only the folders that could not be marked are given back, as values, by
// the operations that mark them with the marker they are handed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FolderMarker.h"
#include "IdIndex.h"
#include "Identifier.h"
#include "ItemPool.h"
#include "SharedText.h"

namespace fq {

// The question the model asks the user before deleting a task with
// children: true to delete. No question to ask (an empty handler) deletes
// nothing.
using ConfirmHandler = std::function<bool(const std::string& question)>;

// Days since 1899-12-30 in local time; the fraction is the time of day.
using TDateTime = double;

// The current local date and time, to the millisecond.
TDateTime Now();

// 32 upper-case hex characters from a fresh random GUID.
std::string NewIdentifier();

// What a list does to an item that joins or leaves a plan: nothing, except
// for the items whose own lists count their changes into the plan's (below).
template <class T>
void JoinPlan(T& /*item*/, std::uint64_t* /*planChanges*/) {}

// An ordered owning collection. Items keep their place (and their address)
// until deleted; nothing reorders them. They lie in blocks of the list's
// own (ItemPool.h), which a list that is told how many come allocates once.
template <class T>
class TCollection {
public:
    // Items handed out of a list and into one.
    using Handed = std::vector<PooledItem<T>>;

    int Count() const { return static_cast<int>(items_.size()); }

    // std::out_of_range outside 0..Count()-1.
    T& Items(int index) { return *items_.at(Checked(index)); }
    const T& Items(int index) const { return *items_.at(Checked(index)); }

    // Room for count items in all, so that adding up to them moves nothing.
    void Reserve(int count) {
        const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
        if (wanted <= items_.size()) return;
        items_.reserve(wanted);
        pool_.MakeRoom(wanted - items_.size());
    }

    // Appends an item with empty and zero fields and returns it.
    T& Add() {
        CountPlanChange();
        T& item = *items_.emplace_back(pool_.Make());
        JoinPlan(item, planChanges_);
        return item;
    }

    // std::out_of_range outside the list.
    void Delete(int index) {
        const std::size_t checked = Checked(index);
        Reshaped();
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(checked));
    }

    void Clear() {
        Reshaped();
        items_.clear();
    }

    // Hands every item over, in order, leaving the collection empty; Adopt
    // takes such a list back. Items keep their addresses on the way.
    Handed TakeAll() {
        Reshaped();
        for (const PooledItem<T>& item : items_) JoinPlan(*item, nullptr);
        return std::exchange(items_, {});
    }
    void Adopt(Handed items) {
        Reshaped();
        items_ = std::move(items);
        for (const PooledItem<T>& item : items_) JoinPlan(*item, planChanges_);
    }

    // Deletes, in one pass, every item for which keep(item) is false.
    template <class Predicate>
    void DeleteUnless(Predicate keep) {
        Reshaped();
        std::erase_if(items_, [&](const PooledItem<T>& item) { return !keep(*item); });
    }

    // How many times the list changed other than by appending: the indexes
    // by identifier start again when it moves.
    std::uint64_t Shape() const { return shape_; }

    // The list's changes count into planChanges (nothing for a list outside a plan).
    void CountChangesInto(std::uint64_t* planChanges) { planChanges_ = planChanges; }

private:
    // Every change but appending goes through here: this is what keeps the
    // indexes by identifier true.
    void Reshaped() {
        ++shape_;
        CountPlanChange();
    }
    void CountPlanChange() {
        if (planChanges_ != nullptr) ++*planChanges_;
    }

    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }

    ItemPool<T> pool_;
    Handed items_;
    std::uint64_t shape_ = 0;
    std::uint64_t* planChanges_ = nullptr;
};

class TSFFolder {
public:
    std::string Name;
    SharedText Path;
    std::vector<SharedText> Files;  // carried through the project file only
    Identifier ParentID;
    Identifier ID;
    Identifier TaskID;

    void Initialize();
    void SetPath(const std::string& value);
    void SetTaskID(const std::string& value);
};

class TSFFolderCollection : public TCollection<TSFFolder> {};

class TSFTask {
public:
    std::string TaskName;
    int Progress = 0;  // tenths of completion, 0..10
    Identifier ProjectID;
    Identifier ID;
    int Priority = 0;  // 1 Lowest .. 5 Critical
    TSFFolderCollection Folders;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    SharedText Description;
    Identifier ParentID;
    std::vector<SharedText> Files;
    TDateTime Reminder = 0;  // when to remind the user of the task; 0 for never
    // How the task repeats: an iCalendar RRULE value (TaskRecurrence.h);
    // empty for a task that does not. Kept as written when not understood.
    std::string Recurrence;
    // Whether rolling on passes over the occurrences whose end has passed.
    bool RecurrenceCatchUp = false;

    void Initialize();

    // A directory is attached as a folder, anything else as a file; either
    // way every folder of the task is marked again with marker.
    [[nodiscard]] MarkingFailures AddItem(const std::string& path, const std::string& name, FolderMarker& marker);
    // Attaches and marks a folder unless one with the same path is attached.
    [[nodiscard]] MarkingFailures AddFolder(const std::string& path, const std::string& name, FolderMarker& marker);

    // Paths compare without regard to case; the first match wins.
    bool HasFolder(const std::string& path) const;
    int IndexOfFolder(const std::string& path) const;
    int IndexOfFile(const std::string& path) const;

    // Unmarks and detaches the folder; an index outside the list does nothing.
    void RemoveFolder(int index, FolderMarker& marker);
    // Detaches the file; an index outside the list raises std::out_of_range.
    void RemoveFile(int index);

    // Values outside 1..5 and 0..10 are ignored; otherwise stored, then every
    // folder is marked, also when the value did not change. A repeating task
    // set to 10 rolls on to its next occurrence first (TaskRecurrence.h).
    [[nodiscard]] MarkingFailures SetPriority(int value, FolderMarker& marker);
    [[nodiscard]] MarkingFailures SetProgress(int value, FolderMarker& marker);
    [[nodiscard]] MarkingFailures MarkFolders(FolderMarker& marker);

    void SetTaskName(const std::string& value);
    void SetDescription(const std::string& value);
    void SetParentID(const std::string& value);
    void SetStartDate(TDateTime value);
    void SetEndDate(TDateTime value);
};

class TSFTaskCollection : public TCollection<TSFTask> {
public:
    int IndexOfTask(const std::string& id) const;
    bool HasChildTasks(const std::string& id) const;
    // Deletes the task and all its descendants, each after its own
    // descendants, unmarking the folders of each before it goes. Safe on
    // hand-edited lists: children before parents, repeated identifiers and
    // parent cycles still remove every task of the subtree exactly once.
    void DeleteTaskTree(const std::string& id, FolderMarker& marker);

private:
    mutable FirstPositions positions_;
};

class TSFProject {
public:
    std::string ProjectName;
    TDateTime StartDate = 0;
    TSFTaskCollection Tasks;
    int Priority = 0;
    std::string Description;
    Identifier ID;

    void Initialize();
    // Appends a task under parentId (the project itself when empty) and
    // returns its identifier.
    std::string AddTask(const std::string& name, const std::string& parentId);
    // Deletes the task; one with child tasks only after confirm answered
    // yes. Contains every error.
    void DeleteTask(const std::string& id, const ConfirmHandler& confirm, FolderMarker& marker);
    // The later of StartDate and the latest EndDate of the tasks.
    TDateTime ProjectEndDate() const;
};

// A project's task list counts its changes into the plan holding the project.
inline void JoinPlan(TSFProject& project, std::uint64_t* planChanges) { project.Tasks.CountChangesInto(planChanges); }

// A plan: its projects. Changes to the list of projects and to the
// projects' task lists are counted, for the plan alone, so that what is kept
// of the plan elsewhere (its indexes, a copy for the views) knows whether
// anything it holds has moved.
class TSFProjectCollection : public TCollection<TSFProject> {
public:
    TSFProjectCollection() { CountChangesInto(changes_.get()); }
    std::uint64_t ListChanges() const { return *changes_; }

    // The project with this ID, else the project holding a task with this ID
    // (the last such one), else -1.
    int IndexOfProjectOrTask(const std::string& id) const;
    // The first project with this ID, else -1.
    int IndexOfProject(const std::string& id) const;
    // The first and the last project holding a task with this ID; -1 for
    // both when none does.
    std::pair<int, int> ProjectsHoldingTask(const std::string& id) const;

private:
    // On the heap, so that it stays where the lists point when the plan moves.
    std::unique_ptr<std::uint64_t> changes_ = std::make_unique<std::uint64_t>(0);
    mutable FirstPositions positions_;
    mutable TaskHolders taskHolders_;
};

class TSFProjectManager {
public:
    std::string FileName;
    TSFProjectCollection Projects;

    std::string AddProject(const std::string& name);
    // Deletes the project and all its tasks, unmarking their folders,
    // without asking. Contains every error.
    void DeleteProject(const std::string& id, FolderMarker& marker);
    bool IsProjectId(const std::string& id) const;
    // True, with the holding project's ID, when id is a task's ID.
    bool FindTaskProject(const std::string& id, std::string& projectId) const;

    // Replaces the plan with the file at FileName; a missing file changes
    // nothing. Raises ProjectFileError for a file that cannot be read or
    // understood: the plan then holds what was read before the fault.
    void Load();
    // Writes the whole plan to FileName, replacing the file in one step: a
    // failed save raises an error and leaves the old file as it was.
    void Save();
};

// An error in reading the project file; the message says what and where.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's application-data folder, without a trailing separator; the
// project file and the error log lie directly in it.
std::string GetAppDataFolder();

}  // namespace fq
