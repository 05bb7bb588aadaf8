#pragma once
// What the project tree shows of the plan, copied when the tree is filled:
// for every project and task its identifiers, texts, numbers and dates,
// the texts in a few large blocks. Nodes made later are made from this copy, so the
// tree shows the plan as it was at the fill whenever its nodes are made.
#include <span>
#include <string_view>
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
};

struct ProjectCopy {
    std::string_view ID;
    std::string_view Name;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;  // the project's end date at the copy
    std::size_t firstTask = 0;
    std::size_t taskCount = 0;
};

class PlanCopy {
public:
    PlanCopy() = default;
    explicit PlanCopy(const TSFProjectCollection& projects);

    int ProjectCount() const { return static_cast<int>(projects_.size()); }
    const ProjectCopy& Project(int index) const { return projects_.at(static_cast<std::size_t>(index)); }
    std::span<const TaskCopy> TasksOf(int project) const;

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

    TextArena texts_;
    std::vector<ProjectCopy> projects_;
    std::vector<TaskCopy> tasks_;
    bool identifiersMayRepeat_ = false;
};

}  // namespace fq
