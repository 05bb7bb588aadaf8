// The look-ups by identifier answer as plain scans of the lists do, on
// tangled plans and after every kind of edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "PlanBuilder.h"
#include "RecordingFolderMarker.h"
#include "TempFolder.h"
#include "uProject.h"

namespace fq {
namespace {

using test::AddProject;
using test::AddTask;

// The scans the indexes stand for.
int ScannedIndexOfTask(const TSFTaskCollection& tasks, const std::string& id) {
    for (int i = 0; i < tasks.Count(); ++i)
        if (tasks.Items(i).ID == id) return i;
    return -1;
}

int ScannedIndexOfProjectOrTask(const TSFProjectCollection& projects, const std::string& id) {
    for (int i = 0; i < projects.Count(); ++i)
        if (projects.Items(i).ID == id) return i;
    for (int i = projects.Count() - 1; i >= 0; --i)
        if (ScannedIndexOfTask(projects.Items(i).Tasks, id) >= 0) return i;
    return -1;
}

bool ScannedFindTaskProject(const TSFProjectCollection& projects, const std::string& id, std::string& projectId) {
    for (int i = 0; i < projects.Count(); ++i) {
        const TSFProject& project = projects.Items(i);
        if (project.ID == id) return false;
        if (ScannedIndexOfTask(project.Tasks, id) >= 0) {
            projectId = project.ID;
            return true;
        }
    }
    return false;
}

// Every look-up of every identifier in the pool, against the scans.
void ExpectLookUpsAsScans(const TSFProjectManager& plan, const std::vector<std::string>& pool, const std::string& when) {
    for (const std::string& id : pool) {
        SCOPED_TRACE(when + ", identifier \"" + id + "\"");
        EXPECT_EQ(plan.Projects.IndexOfProjectOrTask(id), ScannedIndexOfProjectOrTask(plan.Projects, id));
        std::string found = "unchanged", scanned = "unchanged";
        EXPECT_EQ(plan.FindTaskProject(id, found), ScannedFindTaskProject(plan.Projects, id, scanned));
        EXPECT_EQ(found, scanned);
        bool isProject = false;
        for (int p = 0; p < plan.Projects.Count(); ++p) isProject = isProject || plan.Projects.Items(p).ID == id;
        EXPECT_EQ(plan.IsProjectId(id), isProject);
        for (int p = 0; p < plan.Projects.Count(); ++p)
            EXPECT_EQ(plan.Projects.Items(p).Tasks.IndexOfTask(id), ScannedIndexOfTask(plan.Projects.Items(p).Tasks, id))
                << "in project " << p;
    }
}

// A plan written as rows: a project ("P:id") or a task of the last project
// ("T:id").
TSFProjectManager PlanOf(const std::vector<std::string>& rows) {
    TSFProjectManager plan;
    for (const std::string& row : rows) {
        const std::string id = row.substr(2);
        if (row[0] == 'P')
            AddProject(plan.Projects, id, "project " + id);
        else
            AddTask(plan.Projects.Items(plan.Projects.Count() - 1), id, "task " + id, "");
    }
    return plan;
}

struct TangledCase {
    const char* what;
    std::vector<std::string> rows;
};

const std::vector<std::string> kPool = {"A", "B", "C", "D", "E", "", "missing", "a"};

TEST(IdIndex, TangledPlansAnswerAsTheScans) {
    const std::vector<TangledCase> cases = {
        {"an empty plan", {}},
        {"a project without tasks", {"P:A"}},
        {"a task repeated in one project", {"P:A", "T:B", "T:C", "T:B"}},
        {"a task repeated in three projects", {"P:A", "T:D", "P:B", "T:D", "P:C", "T:D"}},
        {"a task named as a later project", {"P:A", "T:B", "P:B", "T:C"}},
        {"a task named as an earlier project", {"P:A", "P:B", "T:A"}},
        {"a task named as its own project", {"P:A", "T:A"}},
        {"a project repeated", {"P:A", "T:C", "P:A", "T:D"}},
        {"empty identifiers", {"P:", "T:", "P:B", "T:"}},
        {"identifiers differing in case", {"P:A", "T:a", "P:B", "T:A"}},
    };
    for (const TangledCase& tangled : cases) {
        const TSFProjectManager plan = PlanOf(tangled.rows);
        ExpectLookUpsAsScans(plan, kPool, tangled.what);
    }
}

// An identifier given after the item was added, once others were looked up:
// the index reads identifiers when it is asked, not when items are added.
TEST(IdIndex, AnIdentifierGivenAfterAddingIsFound) {
    TSFProjectManager plan = PlanOf({"P:A", "T:B"});
    ExpectLookUpsAsScans(plan, kPool, "before");
    TSFTask& task = plan.Projects.Items(0).Tasks.Add();
    TSFProject& project = plan.Projects.Add();
    task.ID = "C";
    project.ID = "D";
    ExpectLookUpsAsScans(plan, kPool, "after");
}

// Projects taken from one plan into another (as a merge takes the other
// side's) count their later changes into the plan that holds them, and the
// plan they left does not see them change.
TEST(IdIndex, ProjectsMovedIntoAnotherPlanAreFoundAfterTheirLaterChanges) {
    TSFProjectManager plan = PlanOf({"P:A", "T:B"});
    TSFProjectManager other = PlanOf({"P:C", "T:D"});
    ExpectLookUpsAsScans(plan, kPool, "before");
    ExpectLookUpsAsScans(other, kPool, "before, the other plan");
    auto moved = other.Projects.TakeAll();
    auto kept = plan.Projects.TakeAll();
    for (auto& project : moved) kept.push_back(std::move(project));
    plan.Projects.Adopt(std::move(kept));
    ExpectLookUpsAsScans(plan, kPool, "moved");
    AddTask(plan.Projects.Items(1), "E", "e", "C");
    ExpectLookUpsAsScans(plan, kPool, "a task added to a moved project");
    ExpectLookUpsAsScans(other, kPool, "the plan it left");
}

// Random edits of every kind the model makes, each followed by the whole
// comparison. Identifiers come from a small pool, so repeats are common.
TEST(IdIndex, RandomEditsKeepAnsweringAsTheScans) {
    test::TempFolder folder;
    test::RecordingFolderMarker marker;  // the tasks hold no folders
    TSFProjectManager plan;
    plan.FileName = folder / "plan.xml";
    std::mt19937 random(20240611);
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    auto pooled = [&] { return kPool[static_cast<std::size_t>(pick(static_cast<int>(kPool.size())))]; };
    for (int step = 0; step < 600; ++step) {
        const int edit = pick(9);
        std::string what;
        if (plan.Projects.Count() == 0 || edit == 0) {
            what = "add a project";
            AddProject(plan.Projects, pooled(), "project");
        } else {
            TSFProject& project = plan.Projects.Items(pick(plan.Projects.Count()));
            const int tasks = project.Tasks.Count();
            if (edit <= 3 || tasks == 0) {
                what = "add a task";
                project.AddTask("task", "");
                project.Tasks.Items(project.Tasks.Count() - 1).ID = pooled();
            } else if (edit == 4) {
                what = "delete a task";
                project.DeleteTask(project.Tasks.Items(pick(tasks)).ID, [](const std::string&) { return true; }, marker);
            } else if (edit == 5) {
                what = "delete a task tree";
                project.Tasks.DeleteTaskTree(project.Tasks.Items(pick(tasks)).ID, marker);
            } else if (edit == 6) {
                what = "reorder the tasks";
                auto items = project.Tasks.TakeAll();
                std::shuffle(items.begin(), items.end(), random);
                project.Tasks.Adopt(std::move(items));
            } else if (edit == 7) {
                what = "delete a project";
                plan.DeleteProject(project.ID, marker);
            } else {
                what = "save and load";
                plan.Save();
                plan.Load();
            }
        }
        ExpectLookUpsAsScans(plan, kPool, "step " + std::to_string(step) + ": " + what);
        if (testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace fq
