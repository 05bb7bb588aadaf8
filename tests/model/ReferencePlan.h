#pragma once
// A plan as small as it can be written, for the random runs to check the
// model against: plain lists, the operations' effects spelled out once more.
#include <string>
#include <vector>

#include "uProject.h"

namespace fq::test {

struct RefFolder {
    std::string id, name, path;
};

struct RefTask {
    std::string id, name, parent, description;
    int priority = 3, progress = 0;
    TDateTime start = 0, end = 0;
    std::vector<RefFolder> folders;
    std::vector<std::string> files;

    // Paths compare without regard to (ASCII) case; -1 when none matches.
    int IndexOfFolder(const std::string& path) const;
};

struct RefProject {
    std::string id, name;
    TDateTime start = 0;
    std::vector<RefTask> tasks;

    bool HasChildren(const std::string& taskId) const;
    // A task with children goes, with all its descendants, only when confirmed.
    void DeleteTask(const std::string& taskId, bool confirmed);
    // The task and every task below it.
    void DeleteSubtree(const std::string& taskId);
};

struct ReferencePlan {
    std::vector<RefProject> projects;

    // The project with this identifier, else the last one holding a task with it.
    void DeleteProject(const std::string& id);
    // The first difference from the model's projects, or an empty text.
    std::string DifferenceFrom(const TSFProjectCollection& model) const;
};

}  // namespace fq::test
