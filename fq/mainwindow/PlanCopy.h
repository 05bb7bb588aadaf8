#pragma once
// What the project tree shows of the plan as it was when the tree was
// filled: for every project and task its identifiers, texts, numbers and
// dates, the texts in a TextArena. Nodes made later are made from this copy,
// so that the tree shows the plan as it was at the fill whenever its nodes
// are made.
//
// The projects are copied at once; a project's tasks are copied the first
// time they are asked for, which until the plan changes gives what a copy at
// the fill would have. Before the plan changes, CopyEveryProject copies the
// rest.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "TextArena.h"
#include "uProject.h"

namespace fq {

struct TaskCopy {
    std::string_view ID;
    std::string_view ParentID;
    std::string_view Name;
    std::string_view Description;
    int Priority = 0;
    int Progress = 0;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    bool Repeats = false;  // it has a rule that is understood
};

struct ProjectCopy {
    std::string_view ID;
    std::string_view Name;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;  // the project's end date at the copy
    bool HasTopTasks = false;  // some of its tasks name it as their parent
};

class PlanCopy {
public:
    PlanCopy() = default;
    // projects must stay as they are until CopyEveryProject, and in place
    // until the copy goes.
    explicit PlanCopy(const TSFProjectCollection& projects);

    int ProjectCount() const { return static_cast<int>(projects_.size()); }
    const ProjectCopy& Project(int index) const { return projects_.at(static_cast<std::size_t>(index)); }
    // A copied project's tasks stay where they are until the copy goes.
    std::span<const TaskCopy> TasksOf(int project) const;
    // Calls visit(index, texts) for each of the project's tasks in order,
    // without copying them, until it answers false; texts are the task's
    // ID, Name and Description (as in a TaskCopy) for that call.
    template <class Visit>
    void ForEachTaskTexts(int project, Visit visit) const;
    // Copies the tasks of every project not asked for yet: the plan may
    // change afterwards.
    void CopyEveryProject();
    // True when the copy no longer needs the plan.
    bool IsWhole() const { return plan_ == nullptr; }

    // True when an identifier is carried twice by the projects and tasks;
    // also, very seldom, when two different ones share a hash.
    bool IdentifiersMayRepeat() const { return identifiersMayRepeat_; }

private:
    class IdentifierHashes {
    public:
        void Reserve(std::size_t count) { hashes_.reserve(count); }
        void Add(std::string_view id);
        // Whether a hash was added twice.
        bool Repeated() const;

    private:
        std::vector<std::size_t> hashes_;  // never 0
    };

    struct ProjectTasks {
        bool copied = false;
        std::vector<TaskCopy> tasks;
    };

    void CopyTasks(int project) const;
    // The plan's tasks of a project not copied yet, as they were at the
    // copy; nothing when the plan's lists changed since.
    const TSFTaskCollection* UncopiedTasks(int project) const;

    const TSFProjectCollection* plan_ = nullptr;  // while some project's tasks are not copied
    std::uint64_t planListChanges_ = 0;           // the plan's list changes at the copy
    mutable TextArena texts_;
    std::vector<ProjectCopy> projects_;
    mutable std::vector<ProjectTasks> tasks_;  // by project
    bool identifiersMayRepeat_ = false;
};

template <class Visit>
void PlanCopy::ForEachTaskTexts(int project, Visit visit) const {
    if (tasks_.at(static_cast<std::size_t>(project)).copied) {
        const std::span<const TaskCopy> tasks = TasksOf(project);
        for (std::size_t t = 0; t < tasks.size(); ++t)
            if (!visit(t, tasks[t])) return;
    } else if (const TSFTaskCollection* tasks = UncopiedTasks(project)) {
        TaskCopy texts;
        for (int t = 0; t < tasks->Count(); ++t) {
            const TSFTask& task = tasks->Items(t);
            texts.ID = task.ID;
            texts.Name = task.TaskName;
            texts.Description = task.Description;
            if (!visit(static_cast<std::size_t>(t), std::as_const(texts))) return;
        }
    }
}

}  // namespace fq
