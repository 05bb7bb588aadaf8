#pragma once
// What the markers of some tasks' folders show, noted at one moment, so that
// only what changed since is marked or unmarked.
#include <string>
#include <unordered_map>
#include <vector>

#include "FolderMarker.h"
#include "uProject.h"

namespace fq {

class TaskMarkings {
public:
    // Every task of the projects, by its address, which stays while the task
    // lives however it moves between lists.
    explicit TaskMarkings(const TSFProjectCollection& projects);

    // Unmarks each folder of before that its task no longer has here (or
    // whose task is gone), then marks again the folders of each task here
    // that is new, or whose picture or folders changed. The tasks noted here
    // must still live. What failed is given back, the rest done all the same.
    [[nodiscard]] MarkingFailures MarkChangesSince(const TaskMarkings& before, FolderMarker& marker) const;

private:
    struct Marking {
        const TSFTask* task;
        std::string id;
        int priority;
        int progress;
        std::vector<std::string> folders;
        bool operator==(const Marking&) const = default;
    };

    const Marking* Find(const TSFTask* task) const;

    std::vector<Marking> markings_;
    std::unordered_map<const TSFTask*, std::size_t> indexOf_;
};

}  // namespace fq
