/*
 * Appends projects and tasks to collections for tests, and reads a plan from a file through the
 * model's own Load.
 */
#include "PlanBuilder.h"

namespace fq::test {

TSFProject& AddProject(TSFProjectCollection& projects, const std::string& id, const std::string& name) {
    TSFProject& project = projects.Add();
    // Initialize comes first, so nothing it sets can replace the id and name given after it.
    project.Initialize();
    project.ID = id;
    project.ProjectName = name;
    return project;
}

TSFTask& AddTask(TSFProject& project, const std::string& id, const std::string& name, const std::string& parentId) {
    TSFTask& task = project.Tasks.Add();
    task.Initialize();
    task.ID = id;
    task.TaskName = name;
    task.ParentID = parentId;
    return task;
}

TSFProjectManager LoadedPlan(const std::string& fileName) {
    TSFProjectManager plan;
    plan.FileName = fileName;
    plan.Load();
    return plan;
}

}  // namespace fq::test
