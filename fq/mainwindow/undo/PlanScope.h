#pragma once
// What of the plan one change touches: whole projects (their fields and
// every task), or a project's fields and some of its tasks, by identifier.
#include <map>
#include <set>
#include <string>

#include "uProject.h"

namespace fq {

class PlanScope {
public:
    // The project with every task it holds.
    void AddWholeProject(const std::string& projectId);
    // The project's own fields, and the tasks added for it (none yet).
    void AddProject(const std::string& projectId);
    void AddTask(const std::string& projectId, const std::string& taskId);
    // The task and its descendants as deleting it finds them.
    void AddTaskTree(const TSFProject& project, const std::string& taskId);
    // Everything other holds.
    void Merge(const PlanScope& other);

    bool HoldsProject(const std::string& projectId) const { return projects_.contains(projectId); }
    bool HoldsWholeProject(const std::string& projectId) const;
    // The task is held by itself or as part of its whole project.
    bool HoldsTask(const std::string& projectId, const std::string& taskId) const;

private:
    struct ProjectPart {
        bool whole = false;
        std::set<std::string> tasks;
    };
    std::map<std::string, ProjectPart> projects_;
};

}  // namespace fq
