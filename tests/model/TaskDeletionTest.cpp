// Deleting tasks from lists a person edited by hand: children before their
// parents, parents that name nothing, repeated identifiers and parent cycles.
// Exactly the task and its descendants go, each folder is unmarked once, and
// nothing loops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingFolderMarker.h"
#include "uProject.h"

namespace fq {
namespace {

using test::ClearCall;
using test::RecordingFolderMarker;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// One task of a hand-edited list: its identifier and its parent's. A parent of "P" names the
// project that Build sets up, so that task sits at the top.
struct Row {
    const char* id;
    const char* parent;
};

// A project whose tasks stand in the given order, each with one folder named
// after its position ("/f0", "/f1", ...). Every deletion is confirmed.
class HandEditedList : public testing::Test {
protected:
    // Deletes the task, counting the questions and answering yes.
    void DeleteTask(const std::string& id) {
        // The callback counts each time confirmation is sought and always agrees. The tests expect
        // one question when the task has descendants and none when it has none, as in
        // AParentThatNamesNothingLeavesTheTaskAlone.
        project.DeleteTask(
            id,
            [this](const std::string&) {
                ++questions;
                return true;
            },
            marker);
    }

    // Initialize resets the fixture's project before the rows go in. Each folder path carries the
    // row's index, so "/f2" stays the third row whatever deletion does to the order of the list.
    void Build(const std::vector<Row>& rows) {
        project.Initialize();
        project.ID = "P";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            TSFTask& task = project.Tasks.Add();
            task.Initialize();
            task.ID = rows[i].id;
            task.ParentID = rows[i].parent;
            TSFFolder& folder = task.Folders.Add();
            folder.Initialize();
            folder.Path = "/f" + std::to_string(i);
        }
    }

    // The folders of the tasks left, which identify them by original position.
    std::vector<std::string> Remaining() const {
        std::vector<std::string> left;
        for (int i = 0; i < project.Tasks.Count(); ++i)
            for (int f = 0; f < project.Tasks.Items(i).Folders.Count(); ++f)
                left.push_back(project.Tasks.Items(i).Folders.Items(f).Path);
        return left;
    }

    TSFProject project;
    RecordingFolderMarker marker;
    int questions = 0;
};

// Rows: C (child of A) at 0, X at 1, A at 2, G (child of C) at 3. Deleting A takes A, C and G, so
// only X's /f1 is left. Folders are unmarked deepest first: G, then C, then A itself.
TEST_F(HandEditedList, ChildBeforeItsParentGoesWithTheParent) {
    Build({{"C", "A"}, {"X", "P"}, {"A", "P"}, {"G", "C"}});
    DeleteTask("A");
    EXPECT_EQ(questions, 1);
    EXPECT_THAT(Remaining(), ElementsAre("/f1"));
    EXPECT_THAT(marker.calls, ElementsAre(ClearCall("/f3"), ClearCall("/f0"), ClearCall("/f2")));
}

// D's parent "gone" is no task. Deleting A therefore takes only A and its child B and leaves D,
// and deleting D later asks nothing.
TEST_F(HandEditedList, AParentThatNamesNothingLeavesTheTaskAlone) {
    Build({{"A", "P"}, {"D", "gone"}, {"B", "A"}});
    DeleteTask("A");
    EXPECT_THAT(Remaining(), ElementsAre("/f1"));
    DeleteTask("D");
    EXPECT_THAT(Remaining(), IsEmpty());
    EXPECT_EQ(questions, 1) << "only A had a child";
}

// Of the two tasks named A, only the first goes. K and L, which hang under the name A, go once
// with it, so /f1 stays and the calls run L, K, A.
TEST_F(HandEditedList, ARepeatedIdentifierDeletesTheFirstTaskAndTheSharedChildrenOnce) {
    Build({{"A", "P"}, {"A", "P"}, {"K", "A"}, {"L", "K"}});
    DeleteTask("A");
    EXPECT_THAT(Remaining(), ElementsAre("/f1"));
    EXPECT_THAT(marker.calls, ElementsAre(ClearCall("/f3"), ClearCall("/f2"), ClearCall("/f0")));
}

// Both tasks named K are children of A and both go, with M under them. Their order among the calls
// is left open, but the task asked for must be unmarked last.
TEST_F(HandEditedList, ARepeatedChildIdentifierRemovesBothCopiesOnce) {
    Build({{"A", "P"}, {"K", "A"}, {"K", "A"}, {"M", "K"}});
    DeleteTask("A");
    EXPECT_THAT(Remaining(), IsEmpty());
    EXPECT_THAT(marker.calls, UnorderedElementsAreArray({ClearCall("/f0"), ClearCall("/f1"), ClearCall("/f2"),
                                                          ClearCall("/f3")}));
    EXPECT_EQ(marker.calls.back(), ClearCall("/f0"));
}

// The name becomes the suffix of the test's name. deleted is the ID passed to DeleteTask, and
// remaining lists the surviving folders in list order.
struct CycleCase {
    const char* name;
    std::vector<Row> rows;
    const char* deleted;
    std::vector<std::string> remaining;
};

class ParentCycle : public HandEditedList, public testing::WithParamInterface<CycleCase> {};

// Each removed task holds one folder, so the number of clear calls must equal rows minus
// survivors, e.g. 3 − 1 = 2 for TwoTasks.
TEST_P(ParentCycle, EndsAndRemovesEveryTaskOfTheCycleOnce) {
    Build(GetParam().rows);
    DeleteTask(GetParam().deleted);
    EXPECT_THAT(Remaining(), ElementsAreArray(GetParam().remaining));
    const std::size_t removed = GetParam().rows.size() - GetParam().remaining.size();
    EXPECT_EQ(marker.calls.size(), removed) << "each removed folder unmarked once";
}

// ThreeTasks: C is B's child, A and D are C's children, and A's child is B again. Deleting B
// therefore reaches all four and must stop at B rather than go round the cycle.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParentCycle,
    testing::Values(CycleCase{"TwoTasks", {{"X", "Y"}, {"Y", "X"}, {"Z", "P"}}, "X", {"/f2"}},
                    CycleCase{"OwnParent", {{"S", "S"}, {"T", "S"}, {"Z", "P"}}, "S", {"/f2"}},
                    CycleCase{"ThreeTasks", {{"A", "C"}, {"B", "A"}, {"C", "B"}, {"D", "C"}}, "B", {}}),
    [](const testing::TestParamInfo<CycleCase>& param) { return std::string(param.param.name); });

// Each Ti is the child of Ti-1, so deleting T0 must remove a chain of 200000 tasks. "last" is
// added outside the chain and must survive. These tasks have no folders, so the marker records
// nothing.
TEST_F(HandEditedList, AVeryDeepChainIsDeletedWithoutExhaustingTheStack) {
    constexpr int kDepth = 200000;
    project.Initialize();
    project.ID = "P";
    for (int i = 0; i < kDepth; ++i) {
        TSFTask& task = project.Tasks.Add();
        task.ID = "T" + std::to_string(i);
        task.ParentID = i == 0 ? "P" : "T" + std::to_string(i - 1);
    }
    project.Tasks.Add().ID = "last";
    DeleteTask("T0");
    ASSERT_EQ(project.Tasks.Count(), 1);
    EXPECT_EQ(project.Tasks.Items(0).ID, "last");
}

// DeleteTaskTree takes no confirmation callback. "P" is the parent of A but the ID of no task, so,
// like an unknown ID, it removes and unmarks nothing.
TEST_F(HandEditedList, DeleteTaskTreeOfAnUnknownIdentifierDoesNothing) {
    Build({{"A", "P"}, {"B", "A"}});
    project.Tasks.DeleteTaskTree("P", marker);
    project.Tasks.DeleteTaskTree("missing", marker);
    EXPECT_THAT(Remaining(), ElementsAre("/f0", "/f1"));
    EXPECT_THAT(marker.calls, IsEmpty());
}

// The list holds a cycle between C and the A of the third row, another A under P, and D under no
// task. Deleting the whole project must still unmark each of the four folders once, from the last
// row to the first, and ask nothing.
TEST_F(HandEditedList, DeletingAProjectWithATangledListUnmarksEveryFolderWithoutAsking) {
    TSFProjectManager manager;
    Build({{"C", "A"}, {"A", "P"}, {"A", "C"}, {"D", "gone"}});
    // The built project is moved into the manager, and the fixture's project is not used
    // afterwards.
    manager.Projects.Add() = std::move(project);
    manager.DeleteProject("P", marker);
    EXPECT_EQ(manager.Projects.Count(), 0);
    EXPECT_EQ(questions, 0);
    EXPECT_THAT(marker.calls, ElementsAre(ClearCall("/f3"), ClearCall("/f2"), ClearCall("/f1"), ClearCall("/f0")));
}

}  // namespace
}  // namespace fq
