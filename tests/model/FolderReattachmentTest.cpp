// Attaching a moved folder at the place found for it, on a plan that may
// have changed while the search ran: only what still holds is taken.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FolderReattachment.h"
#include "PlanBuilder.h"
#include "RecordingFolderMarker.h"
#include "TempFolder.h"

namespace fq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Adds a folder to the task's list and ties it back through TaskID. The placeholder name lets a
// test see that reattaching replaced it with the new place's final component.
TSFFolder& Attach(TSFTask& task, const std::string& path) {
    TSFFolder& folder = task.Folders.Add();
    folder.Initialize();
    folder.Path = path;
    folder.Name = "old name";
    folder.TaskID = task.ID;
    return folder;
}

// "Layout" (T1) holds the folder that moved from Old to New, and Kept;
// "Texts" (T2) holds Other.
struct MovedPlan {
    // T1 gets its folders in the order old place, then kept. This order fixes both the order of
    // the marks and the order that AttachedFolders reports.
    MovedPlan() {
        TSFProject& website = test::AddProject(plan.Projects, "P1", "Website");
        TSFTask& layout = test::AddTask(website, "T1", "Layout", "P1");
        Attach(layout, oldPlace);
        Attach(layout, kept);
        Attach(test::AddTask(website, "T2", "Texts", "P1"), other);
    }

    // Looks the task up in the first project on every call, so a deleted task gives index -1, and
    // Items(-1) throws std::out_of_range rather than returning a stale reference.
    TSFTask& Task(const std::string& id) {
        TSFProject& project = plan.Projects.Items(0);
        return project.Tasks.Items(project.Tasks.IndexOfTask(id));
    }

    // Members initialize in declaration order, so disk must come first: the four paths below are
    // built from it.
    test::TempFolder disk;
    // Only a path under the temporary folder; nothing is created there, so the old place is
    // missing on disk while the other three exist.
    std::string oldPlace = disk / "Old";
    std::string newPlace = disk.MakeFolder("New");
    std::string kept = disk.MakeFolder("Kept");
    std::string other = disk.MakeFolder("Other");
    TSFProjectManager plan;
    test::RecordingFolderMarker marker;
};

// The moved folder keeps its slot at index 0 with the new path and the name "New". Every folder of
// T1 is then marked again in list order with the task's starting priority 3 and progress 0.
TEST(FolderReattachment, TakesTheNewPlaceAndMarksTheTaskAgain) {
    MovedPlan moved;

    const std::optional<Reattachment> reattached =
        ReattachFolder(moved.plan, {"T1", moved.oldPlace}, moved.newPlace, moved.marker);

    ASSERT_TRUE(reattached);
    EXPECT_EQ(reattached->taskName, "Layout");
    EXPECT_TRUE(reattached->markingFailures.Empty());
    const TSFFolder& folder = moved.Task("T1").Folders.Items(0);
    EXPECT_EQ(folder.Path, moved.newPlace);
    EXPECT_EQ(folder.Name, "New");
    EXPECT_THAT(moved.marker.calls,
                ElementsAre(test::SetIconCall(moved.newPlace, "T1", 3, 0), test::SetIconCall(moved.kept, "T1", 3, 0)));
}

// Marking kept fails, yet the reattachment still succeeds and returns that folder with its message
// instead of dropping it.
TEST(FolderReattachment, GivesBackWhatCouldNotBeMarked) {
    MovedPlan moved;
    moved.marker.failingFolder = moved.kept;

    const std::optional<Reattachment> reattached =
        ReattachFolder(moved.plan, {"T1", moved.oldPlace}, moved.newPlace, moved.marker);

    ASSERT_TRUE(reattached);
    EXPECT_THAT(reattached->markingFailures.Items(),
                ElementsAre(MarkingFailure{moved.kept, "Unable to write to " + moved.kept}));
}

// One edit made after the plan is built, standing for something that changed on the plan or on
// disk while the search ran.
struct ChangeMeanwhile {
    const char* name;
    std::function<void(MovedPlan&)> change;
};

// Lets googletest print the case by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const ChangeMeanwhile& change, std::ostream* out) { *out << change.name; }

class AChangeWhileTheSearchRan : public testing::TestWithParam<ChangeMeanwhile> {};

// Copies AttachedFolders into a vector so a snapshot can be compared with EXPECT_EQ after the
// call.
std::vector<MissingFolder> FoldersOf(const TSFProjectManager& plan) {
    const FolderList folders = AttachedFolders(plan);
    std::vector<MissingFolder> all;
    for (std::size_t i = 0; i < folders.Count(); ++i) all.push_back(folders.Folder(i));
    return all;
}

// Each change must make ReattachFolder give an empty optional, leave every folder as it stood and
// mark nothing.
TEST_P(AChangeWhileTheSearchRan, LeavesThePlanAsItIs) {
    MovedPlan moved;
    // The change comes before the snapshot, so the comparison checks only that the reattachment
    // itself added nothing.
    GetParam().change(moved);
    const std::vector<MissingFolder> before = FoldersOf(moved.plan);

    EXPECT_FALSE(ReattachFolder(moved.plan, {"T1", moved.oldPlace}, moved.newPlace, moved.marker));

    EXPECT_EQ(FoldersOf(moved.plan), before);
    EXPECT_THAT(moved.marker.calls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AChangeWhileTheSearchRan,
    testing::Values(
        ChangeMeanwhile{"TheTaskWasDeleted", [](MovedPlan& m) { m.plan.Projects.Items(0).Tasks.Delete(0); }},
        ChangeMeanwhile{"TheFolderWasRemoved", [](MovedPlan& m) { m.Task("T1").Folders.Delete(0); }},
        ChangeMeanwhile{"TheOldPlaceIsThereAgain", [](MovedPlan& m) { std::filesystem::create_directory(m.oldPlace); }},
        ChangeMeanwhile{"TheNewPlaceIsGone", [](MovedPlan& m) { std::filesystem::remove(m.newPlace); }},
        ChangeMeanwhile{"TheNewPlaceIsAFile",
                        [](MovedPlan& m) {
                            // The folder goes first so that WriteFile can put a regular file named
                            // "New" at the same path.
                            std::filesystem::remove(m.newPlace);
                            m.disk.WriteFile("New", "not a folder");
                        }},
        ChangeMeanwhile{"AnotherTaskAttachedTheNewPlace", [](MovedPlan& m) { Attach(m.Task("T2"), m.newPlace); }}),
    [](const testing::TestParamInfo<ChangeMeanwhile>& param) { return std::string(param.param.name); });

// Order is project, then task, then folder within the task, each entry pairing the task ID with
// the folder path.
TEST(FolderReattachment, AttachedFoldersListsEveryFolderWithItsTaskInThePlansOrder) {
    MovedPlan moved;
    const FolderList folders = AttachedFolders(moved.plan);
    ASSERT_EQ(folders.Count(), 3u);
    EXPECT_EQ(folders.Folder(0), (MissingFolder{"T1", moved.oldPlace}));
    EXPECT_EQ(folders.Folder(1), (MissingFolder{"T1", moved.kept}));
    EXPECT_EQ(folders.Folder(2), (MissingFolder{"T2", moved.other}));
}

}  // namespace
}  // namespace fq
