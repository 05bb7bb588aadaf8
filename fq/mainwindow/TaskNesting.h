#pragma once
// How one project's tasks nest, by their places in the project's task list:
// the tasks naming the project as parent, the tasks naming each task as
// parent (siblings in list order), and each task's parent task. It keeps no
// reference into the copy it was made from.
#include <span>
#include <vector>

#include "PlanCopy.h"

namespace fq {

class TaskNesting {
public:
    TaskNesting(const ProjectCopy& project, std::span<const TaskCopy> tasks);

    // The tasks whose parent identifier is the project's.
    std::span<const int> ChildrenOfProject() const { return Group(projectGroup_); }
    // The tasks whose parent identifier is the identifier of the task at
    // place task (also when other tasks carry that identifier too).
    std::span<const int> ChildrenOf(int task) const;

    // The places from a task under the project down to task, task last; empty
    // when its chain of parents does not lead to the project (a missing or
    // foreign parent, a task its own parent, a cycle). Each parent is the
    // first task in the list carrying the parent identifier.
    std::vector<int> PathFromProject(int task) const;

private:
    static constexpr int kNone = -1;
    static constexpr int kProject = -2;

    std::span<const int> Group(int group) const;

    int projectGroup_ = kNone;
    std::vector<int> groupOfTask_;  // the group of the tasks naming the task as parent
    std::vector<int> groupStart_;   // where each group begins in members_, and the end
    std::vector<int> members_;      // task places, group by group, each in list order
    std::vector<int> parentOf_;     // a task's parent place, kProject or kNone
};

}  // namespace fq
