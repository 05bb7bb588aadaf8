// Taking every marker away: each folder the plan holds is unmarked once, the
// plan stays as it was, and what still carries a marker afterwards is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanBuilder.h"
#include "RecordingFolderMarker.h"
#include "TempFolder.h"
#include "UnmarkAll.h"

namespace fq {
namespace {

TSFFolder& Attach(TSFTask& task, const std::string& path) {
    TSFFolder& folder = task.Folders.Add();
    folder.Initialize();
    folder.Path = path;
    folder.TaskID = task.ID;
    return folder;
}

TEST(UnmarkAll, UnmarksEveryFolderOnceAndKeepsThePlan) {
    test::RecordingFolderMarker marker;
    test::TempFolder disk;
    TSFProjectManager plan;
    TSFProject& website = test::AddProject(plan.Projects, "P1", "Website");
    TSFTask& layout = test::AddTask(website, "T1", "Layout", "P1");
    const std::string notes = disk.MakeFolder("Notes"), drafts = disk.MakeFolder("Drafts");
    Attach(layout, notes);
    Attach(layout, drafts);
    Attach(test::AddTask(website, "T2", "Texts", "T1"), disk / "Gone");
    test::AddProject(plan.Projects, "P2", "Empty");

    const UnmarkingOutcome outcome = UnmarkAllFolders(plan, marker);

    EXPECT_EQ(marker.calls, (std::vector<std::string>{test::ClearCall(notes), test::ClearCall(drafts),
                                                       test::ClearCall(disk / "Gone")}));
    EXPECT_EQ(outcome.unmarked, 3);
    EXPECT_TRUE(outcome.stillMarked.empty());
    EXPECT_EQ(plan.Projects.Items(0).Tasks.Items(0).Folders.Count(), 2);
}

// The recorder takes nothing away: a marker on disk is still there.
TEST(UnmarkAll, NamesWhatStillCarriesAMarker) {
    test::RecordingFolderMarker marker;
    test::TempFolder disk;
    TSFProjectManager plan;
    TSFTask& layout = test::AddTask(test::AddProject(plan.Projects, "P1", "Website"), "T1", "Layout", "P1");
    const std::string marked = disk.MakeFolder("Marked"), plain = disk.MakeFolder("Plain");
    disk.WriteFile("Marked/desktop.ini", "[.ShellClassInfo]\r\nTaskId=T1\r\n");
    Attach(layout, marked);
    Attach(layout, plain);

    const UnmarkingOutcome outcome = UnmarkAllFolders(plan, marker);

    EXPECT_EQ(outcome.unmarked, 1);
    EXPECT_EQ(outcome.stillMarked, std::vector<std::string>{marked});
}

}  // namespace
}  // namespace fq
