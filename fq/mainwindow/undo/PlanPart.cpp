/*
 * Builds a part by copying the scope's projects and tasks with their indices, copies parts deeply,
 * and compares two parts place by place and field by field.
 */
#include "PlanPart.h"

#include "ItemCopies.h"

namespace fq {

PlanPart CopyPart(const TSFProjectManager& plan, const PlanScope& scope) {
    PlanPart part;
    for (int p = 0; p < plan.Projects.Count(); ++p) {
        const TSFProject& project = plan.Projects.Items(p);
        if (!scope.HoldsProject(project.ID)) continue;
        // A project held without any of its tasks still gives a shell, with an empty list of task
        // places.
        TSFProject& copy = part.projects.Add();
        CopyProjectFields(project, copy);
        part.projectPlaces.push_back(p);
        std::vector<int>& taskPlaces = part.taskPlaces.emplace_back();
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            const TSFTask& task = project.Tasks.Items(t);
            if (!scope.HoldsTask(project.ID, task.ID)) continue;
            CopyTask(task, copy.Tasks.Add());
            taskPlaces.push_back(t);
        }
    }
    return part;
}

PlanPart CopyPart(const PlanPart& part) {
    PlanPart copy;
    copy.projectPlaces = part.projectPlaces;
    copy.taskPlaces = part.taskPlaces;
    for (int p = 0; p < part.projects.Count(); ++p) {
        const TSFProject& project = part.projects.Items(p);
        TSFProject& projectCopy = copy.projects.Add();
        CopyProjectFields(project, projectCopy);
        projectCopy.Tasks.Reserve(project.Tasks.Count());
        for (int t = 0; t < project.Tasks.Count(); ++t) CopyTask(project.Tasks.Items(t), projectCopy.Tasks.Add());
    }
    return copy;
}

bool SamePart(const PlanPart& a, const PlanPart& b) {
    // Equal places also mean equal numbers of projects, since each project adds one place, so
    // every index p below exists in b too.
    if (a.projectPlaces != b.projectPlaces || a.taskPlaces != b.taskPlaces) return false;
    for (int p = 0; p < a.projects.Count(); ++p) {
        const TSFProject& x = a.projects.Items(p);
        const TSFProject& y = b.projects.Items(p);
        if (!SameProjectFields(x, y) || x.Tasks.Count() != y.Tasks.Count()) return false;
        for (int t = 0; t < x.Tasks.Count(); ++t)
            if (!SameTask(x.Tasks.Items(t), y.Tasks.Items(t))) return false;
    }
    return true;
}

}  // namespace fq
