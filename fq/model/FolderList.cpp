/*
 * FolderList stores folders as pairs of views into a TextArena, keeping one task text for
 * consecutive entries of the same task. FolderSet holds a FolderList with a vector of its indices
 * sorted by task, then path, so membership is a binary search. Inserting a list appends the
 * folders not held, sorts only the new indices and merges them into the sorted run; inserting a
 * set skips that sort. Compacted rebuilds a list once KeepOnly has dropped more entries than
 * remain.
 */
#include "FolderList.h"

#include <algorithm>
#include <utility>

namespace fq {

FolderList::FolderList(std::initializer_list<MissingFolder> folders) {
    Reserve(folders.size());
    for (const MissingFolder& folder : folders) Add(folder.taskId, folder.path);
}

void FolderList::Add(std::string_view taskId, std::string_view path) {
    const bool sameTask = !entries_.empty() && entries_.back().taskId == taskId;
    // Only the previous entry is compared, so a task whose folders are not consecutive has its
    // identifier kept once for each run.
    const std::string_view keptTaskId = sameTask ? entries_.back().taskId : texts_.Keep(taskId);
    entries_.push_back({keptTaskId, texts_.Keep(path)});
}

MissingFolder FolderList::Folder(std::size_t index) const {
    return {std::string(TaskId(index)), std::string(Path(index))};
}

FolderList FolderList::Compacted() && {
    // With 10 entries left and 10 dropped the list is returned as it is; with 11 dropped a copy is
    // made.
    if (dropped_ <= entries_.size()) return std::move(*this);
    FolderList copy;
    copy.Reserve(entries_.size());
    // The copy's arena receives only the texts of the remaining entries.
    for (const Entry& entry : entries_) copy.Add(entry.taskId, entry.path);
    return copy;
}

FolderSet::FolderSet(FolderList folders) { Insert(std::move(folders)); }

void FolderSet::Insert(FolderSet other) {
    // An empty set takes the other's list and its sorted indices whole.
    if (byTaskAndPath_.empty()) {
        *this = std::move(other);
        return;
    }
    const std::size_t held = byTaskAndPath_.size();
    for (const std::size_t index : other.byTaskAndPath_) {
        const std::string_view taskId = other.folders_.TaskId(index);
        const std::string_view path = other.folders_.Path(index);
        // Only entries held before this call are searched; their indices remain the sorted prefix
        // while new ones are appended past it.
        if (HoldsAmongFirst(held, taskId, path)) continue;
        folders_.Add(taskId, path);
        byTaskAndPath_.push_back(folders_.Count() - 1);
    }
    // New indices arrive in other's sorted order, so one merge of the two sorted runs orders them
    // all.
    const auto added = byTaskAndPath_.begin() + static_cast<std::ptrdiff_t>(held);
    std::inplace_merge(byTaskAndPath_.begin(), added, byTaskAndPath_.end(), [this](std::size_t left, std::size_t right) {
        return Before(left, folders_.TaskId(right), folders_.Path(right));
    });
}

void FolderSet::Insert(FolderList folders) {
    const std::size_t held = byTaskAndPath_.size();
    if (held == 0) {
        // An empty set takes the list as it is.
        folders_ = std::move(folders);
    } else {
        for (std::size_t i = 0; i < folders.Count(); ++i)
            if (!Holds(folders.TaskId(i), folders.Path(i))) folders_.Add(folders.TaskId(i), folders.Path(i));
    }
    // One index for each entry appended by this call.
    for (std::size_t i = held; i < folders_.Count(); ++i) byTaskAndPath_.push_back(i);
    const auto before = [this](std::size_t left, std::size_t right) {
        return Before(left, folders_.TaskId(right), folders_.Path(right));
    };
    const auto added = byTaskAndPath_.begin() + static_cast<std::ptrdiff_t>(held);
    std::sort(added, byTaskAndPath_.end(), before);
    std::inplace_merge(byTaskAndPath_.begin(), added, byTaskAndPath_.end(), before);
}

bool FolderSet::Holds(std::string_view taskId, std::string_view path) const {
    return HoldsAmongFirst(byTaskAndPath_.size(), taskId, path);
}

bool FolderSet::HoldsAmongFirst(std::size_t count, std::string_view taskId, std::string_view path) const {
    const auto end = byTaskAndPath_.begin() + static_cast<std::ptrdiff_t>(count);
    // partition_point gives the first index not ordered before (taskId, path); it holds the folder
    // only when it equals it.
    const auto first = std::partition_point(byTaskAndPath_.begin(), end,
                                            [&](std::size_t index) { return Before(index, taskId, path); });
    return first != end && folders_.TaskId(*first) == taskId && folders_.Path(*first) == path;
}

bool FolderSet::Before(std::size_t index, std::string_view taskId, std::string_view path) const {
    const std::string_view heldTaskId = folders_.TaskId(index);
    // Ordered by task identifier, then path, as MissingFolder::operator< orders.
    return heldTaskId != taskId ? heldTaskId < taskId : folders_.Path(index) < path;
}

}  // namespace fq
