/*
 * Keeps a reference copy of the plan as plain values, with rules for deleting projects, tasks and
 * task subtrees. DifferenceFrom walks the model and the reference in the same order. It reports
 * the first field that differs as text naming its place, then checks that no identifier appears
 * twice. Some model fields have no reference field and are compared with fixed values: project
 * description empty and priority 3, task ProjectID empty, folder ParentID and Files empty.
 */
#include "ReferencePlan.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace fq::test {
namespace {

// Equal lengths first, then byte by byte with toupper, so "Plan.ODS" matches "plan.ods".
bool SameWithoutCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

std::string Shown(const std::string& text) { return "'" + text + "'"; }
std::string Shown(int number) { return std::to_string(number); }
std::string Shown(std::size_t number) { return std::to_string(number); }
// %.17g prints enough digits that two different doubles never print the same.
std::string Shown(double date) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", date);
    return text;
}
// {"a", "b"} is shown as ['a', 'b'].
std::string Shown(const std::vector<std::string>& texts) {
    std::string shown;
    for (const std::string& text : texts) shown += (shown.empty() ? "" : ", ") + Shown(text);
    return "[" + shown + "]";
}

// The first field that differs, as "where: what is model, not reference".
class Differences {
public:
    // where prefixes the report, as in "project 0 task 2".
    explicit Differences(std::string where) : where_(std::move(where)) {}

    template <class T>
    void Compare(const char* what, const T& model, const T& reference) {
        // Only the first difference is kept: if TaskName and Priority both differ, only TaskName
        // is reported.
        if (!found_.empty() || model == reference) return;
        found_ = where_ + ": " + what + " is " + Shown(model) + ", not " + Shown(reference);
    }
    // Model types go through str() and are compared as std::string.
    void Compare(const char* what, const Identifier& model, const std::string& reference) {
        Compare(what, model.str(), reference);
    }
    void Compare(const char* what, const SharedText& model, const std::string& reference) {
        Compare(what, model.str(), reference);
    }
    // Each element is converted to std::string before comparing.
    void Compare(const char* what, const std::vector<SharedText>& model, const std::vector<std::string>& reference) {
        Compare(what, std::vector<std::string>(model.begin(), model.end()), reference);
    }
    const std::string& Found() const { return found_; }

private:
    std::string where_;
    std::string found_;
};

// A folder's TaskID must be its owner's identifier; ParentID and Files must be empty.
std::string FolderDifference(const std::string& where, const TSFFolder& model, const RefFolder& reference,
                             const std::string& taskId) {
    Differences d(where);
    d.Compare("ID", model.ID, reference.id);
    d.Compare("Name", model.Name, reference.name);
    d.Compare("Path", model.Path, reference.path);
    d.Compare("TaskID", model.TaskID, taskId);
    d.Compare("ParentID", model.ParentID, std::string());
    d.Compare("Files", model.Files, std::vector<std::string>{});
    return d.Found();
}

std::string TaskDifference(const std::string& where, const TSFTask& model, const RefTask& reference) {
    Differences d(where);
    d.Compare("ID", model.ID, reference.id);
    d.Compare("TaskName", model.TaskName, reference.name);
    d.Compare("ProjectID", model.ProjectID, std::string());
    d.Compare("ParentID", model.ParentID, reference.parent);
    d.Compare("Description", model.Description, reference.description);
    d.Compare("Priority", model.Priority, reference.priority);
    d.Compare("Progress", model.Progress, reference.progress);
    d.Compare("StartDate", model.StartDate, reference.start);
    d.Compare("EndDate", model.EndDate, reference.end);
    d.Compare("Files", model.Files, reference.files);
    // The counts are compared first, and the function returns on any difference, so the folder
    // loop never indexes beyond either list.
    d.Compare("the number of folders", static_cast<std::size_t>(model.Folders.Count()), reference.folders.size());
    if (!d.Found().empty()) return d.Found();
    for (int f = 0; f < model.Folders.Count(); ++f) {
        const std::string difference = FolderDifference(where + " folder " + std::to_string(f), model.Folders.Items(f),
                                                         reference.folders[static_cast<std::size_t>(f)], reference.id);
        if (!difference.empty()) return difference;
    }
    return {};
}

std::string ProjectDifference(const std::string& where, const TSFProject& model, const RefProject& reference) {
    Differences d(where);
    d.Compare("ID", model.ID, reference.id);
    d.Compare("ProjectName", model.ProjectName, reference.name);
    d.Compare("Description", model.Description, std::string());
    d.Compare("Priority", model.Priority, 3);
    d.Compare("StartDate", model.StartDate, reference.start);
    // As with folders, the task loop runs only when both counts agree.
    d.Compare("the number of tasks", static_cast<std::size_t>(model.Tasks.Count()), reference.tasks.size());
    if (!d.Found().empty()) return d.Found();
    for (int t = 0; t < model.Tasks.Count(); ++t) {
        const std::string difference = TaskDifference(where + " task " + std::to_string(t), model.Tasks.Items(t),
                                                      reference.tasks[static_cast<std::size_t>(t)]);
        if (!difference.empty()) return difference;
    }
    return {};
}

// Every identifier of the plan once: fresh ones never collide.
std::string RepeatedIdentifier(const TSFProjectCollection& model) {
    // insert's second member is false for an identifier already seen. Projects, tasks and folders
    // share one set, so a task that repeats a project's identifier is reported.
    std::set<std::string> seen;
    auto repeated = [&seen](const std::string& id) { return !seen.insert(id).second; };
    for (int p = 0; p < model.Count(); ++p) {
        const TSFProject& project = model.Items(p);
        if (repeated(project.ID)) return project.ID;
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            const TSFTask& task = project.Tasks.Items(t);
            if (repeated(task.ID)) return task.ID;
            for (int f = 0; f < task.Folders.Count(); ++f)
                if (repeated(task.Folders.Items(f).ID)) return task.Folders.Items(f).ID;
        }
    }
    return {};
}

}  // namespace

// Ignores case, so an uppercased path finds the folder it names.
int RefTask::IndexOfFolder(const std::string& path) const {
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (SameWithoutCase(folders[i].path, path)) return static_cast<int>(i);
    return -1;
}

// Direct children only. An unknown identifier has none, so deleting it raises no question.
bool RefProject::HasChildren(const std::string& taskId) const {
    return std::any_of(tasks.begin(), tasks.end(), [&](const RefTask& task) { return task.parent == taskId; });
}

// With children, an unconfirmed delete removes nothing and a confirmed one removes the whole
// subtree. Otherwise only the task is removed, and an unknown identifier removes nothing.
void RefProject::DeleteTask(const std::string& taskId, bool confirmed) {
    if (HasChildren(taskId)) {
        if (confirmed) DeleteSubtree(taskId);
        return;
    }
    std::erase_if(tasks, [&](const RefTask& task) { return task.id == taskId; });
}

// Each pass adds the children of everything found so far, and passes repeat until one adds
// nothing. For A, then B under A, then C under B, one pass finds B and C and the next adds
// nothing. List order does not matter.
void RefProject::DeleteSubtree(const std::string& taskId) {
    if (std::none_of(tasks.begin(), tasks.end(), [&](const RefTask& task) { return task.id == taskId; })) return;
    std::set<std::string> subtree{taskId};
    for (std::size_t before = 0; before != subtree.size();) {
        before = subtree.size();
        for (const RefTask& task : tasks)
            if (subtree.contains(task.parent)) subtree.insert(task.id);
    }
    std::erase_if(tasks, [&](const RefTask& task) { return subtree.contains(task.id); });
}

// A project's identifier deletes that project. Otherwise a task's identifier deletes the project
// holding it, searched from the end. std::next(holder).base() turns the reverse iterator into a
// forward one for the same project. An identifier nobody has changes nothing.
void ReferencePlan::DeleteProject(const std::string& id) {
    auto project = std::find_if(projects.begin(), projects.end(), [&](const RefProject& p) { return p.id == id; });
    if (project == projects.end()) {
        auto holder = std::find_if(projects.rbegin(), projects.rend(), [&](const RefProject& p) {
            return std::any_of(p.tasks.begin(), p.tasks.end(), [&](const RefTask& task) { return task.id == id; });
        });
        if (holder == projects.rend()) return;
        project = std::next(holder).base();
    }
    projects.erase(project);
}

std::string ReferencePlan::DifferenceFrom(const TSFProjectCollection& model) const {
    // Project positions must match before fields are compared, and the identifier check comes
    // last.
    if (model.Count() != static_cast<int>(projects.size()))
        return "the model holds " + std::to_string(model.Count()) + " projects, not " + std::to_string(projects.size());
    for (int p = 0; p < model.Count(); ++p) {
        const std::string difference =
            ProjectDifference("project " + std::to_string(p), model.Items(p), projects[static_cast<std::size_t>(p)]);
        if (!difference.empty()) return difference;
    }
    if (const std::string id = RepeatedIdentifier(model); !id.empty()) return "the identifier " + id + " is there twice";
    return {};
}

}  // namespace fq::test
