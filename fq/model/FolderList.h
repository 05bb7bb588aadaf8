#pragma once
// Folders of the plan with the tasks they are attached to, kept compactly:
// one entry of two views each, the texts in a TextArena. A list of every
// folder of a large plan is handed to another thread at start, and kept
// while the search for moved folders runs.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "TextArena.h"

namespace fq {

// A folder of the plan: the task it is attached to and its path.
struct MissingFolder {
    std::string taskId;
    std::string path;

    bool operator<(const MissingFolder& other) const {
        return taskId != other.taskId ? taskId < other.taskId : path < other.path;
    }
    bool operator==(const MissingFolder& other) const { return taskId == other.taskId && path == other.path; }
};

class FolderList {
public:
    FolderList() = default;
    FolderList(std::initializer_list<MissingFolder> folders);
    FolderList(FolderList&&) = default;
    FolderList& operator=(FolderList&&) = default;

    void Reserve(std::size_t count) { entries_.reserve(count); }
    // The task of consecutive folders is kept once.
    void Add(std::string_view taskId, std::string_view path);

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::string_view TaskId(std::size_t index) const { return entries_[index].taskId; }
    std::string_view Path(std::size_t index) const { return entries_[index].path; }
    MissingFolder Folder(std::size_t index) const;

    // Keeps the entries for which keep(index) is true, in their order; the
    // texts of the others stay until the list goes.
    template <class Keep>
    void KeepOnly(Keep keep) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (keep(i)) entries_[kept++] = entries_[i];
        dropped_ += entries_.size() - kept;
        entries_.resize(kept);
    }
    // The list itself, or when more of its texts are those of dropped
    // entries than its own, a copy without them.
    FolderList Compacted() &&;

private:
    struct Entry {
        std::string_view taskId;
        std::string_view path;
    };

    TextArena texts_;
    std::vector<Entry> entries_;
    std::size_t dropped_ = 0;
};

// Folders with their tasks, for telling whether one is among them.
class FolderSet {
public:
    FolderSet() = default;
    // The folders of the list, sorted here: a set may be made on one thread
    // and inserted into another set on another.
    explicit FolderSet(FolderList folders);

    void Insert(FolderList folders);
    // Those of other's folders not held yet join, in the order other holds
    // them in: an empty set takes other whole, and no sort is made again.
    void Insert(FolderSet other);
    bool Empty() const { return byTaskAndPath_.empty(); }
    bool Holds(std::string_view taskId, std::string_view path) const;

private:
    // Whether the first count entries in order hold the folder.
    bool HoldsAmongFirst(std::size_t count, std::string_view taskId, std::string_view path) const;
    bool Before(std::size_t index, std::string_view taskId, std::string_view path) const;

    FolderList folders_;
    std::vector<std::size_t> byTaskAndPath_;  // indices into folders_
};

}  // namespace fq
