// The model's marking and unmarking against the real shell library, on
// folders on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TempFolder.h"
#include "ShellLibraryMarker.h"
#include "fileattributes.h"
#include "folders.h"
#include "profile.h"
#include "uProject.h"

namespace fq {
namespace {

using test::TempFolder;

// Answers every confirmation with yes, so the task deletions below go ahead instead of being held
// back by a question.
const ConfirmHandler kYes = [](const std::string&) { return true; };

// Each test starts with a manager holding one project, "Website", a marker working on the real
// shell library, and an empty folder on disk that the test's folders are made in.
class MarkedFolders : public testing::Test {
protected:
    void SetUp() override { manager.AddProject("Website"); }

    TSFProject& Project() { return manager.Projects.Items(0); }
    // Looks the task up by its id through IndexOfTask, so the id must be one that AddTask gave in
    // this project.
    TSFTask& Task(const std::string& id) { return Project().Tasks.Items(Project().Tasks.IndexOfTask(id)); }

    static std::string Ini(const std::string& folder) { return folder + platform::kPathSeparator + "desktop.ini"; }
    static std::string Marker(const std::string& folder, const char* key) {
        return platform::ReadProfileValue(Ini(folder), ".ShellCLassInfo", key, "<none>");
    }
    // A folder counts as marked exactly while its desktop.ini exists, so unmarking must delete
    // that file, not just empty it.
    static bool IsMarked(const std::string& folder) { return platform::PathExists(Ini(folder)); }

    TSFProjectManager manager;
    ShellLibraryMarker marker;
    TempFolder disk;
};

// A new folder gets a desktop.ini naming res.icl in the program's directory, icon index 22 and the
// task's id, and the folder itself gains the system attribute.
TEST_F(MarkedFolders, FollowTheirTasksPriorityAndProgress) {
    const std::string folder = disk.MakeFolder("Notes");
    const std::string task = Project().AddTask("Layout", "");
    EXPECT_TRUE(Task(task).AddFolder(folder, "Notes", marker).Empty());

    EXPECT_EQ(Marker(folder, "IconFile"), platform::ProgramDirectory() + "res.icl");
    EXPECT_EQ(Marker(folder, "IconIndex"), "22");
    EXPECT_EQ(Marker(folder, "TaskId"), task);
    EXPECT_EQ(platform::GetFileAttributesOf(folder), platform::kAttributeDirectory | platform::kAttributeSystem);

    // Progress 7 together with priority 5 moves the index from 22 to 51; each setter reports no
    // failure.
    EXPECT_TRUE(Task(task).SetProgress(7, marker).Empty());
    EXPECT_TRUE(Task(task).SetPriority(5, marker).Empty());
    EXPECT_EQ(Marker(folder, "IconIndex"), "51");

    // Removing the task's only folder deletes desktop.ini and takes the system attribute back,
    // leaving a plain directory.
    Task(task).RemoveFolder(0, marker);
    EXPECT_FALSE(IsMarked(folder));
    EXPECT_EQ(platform::GetFileAttributesOf(folder), platform::kAttributeDirectory);
}

// Both tasks write the same desktop.ini, so whichever touches it last wins: the second on adding,
// then the first once its progress changes to 4, with index 26.
TEST_F(MarkedFolders, AFolderOfTwoTasksShowsTheOneThatMarkedItLast) {
    const std::string shared = disk.MakeFolder("Shared");
    const std::string first = Project().AddTask("First", "");
    const std::string second = Project().AddTask("Second", "");
    EXPECT_TRUE(Task(first).AddFolder(shared, "Shared", marker).Empty());
    EXPECT_TRUE(Task(second).AddFolder(shared, "Shared", marker).Empty());
    EXPECT_EQ(Marker(shared, "TaskId"), second);
    EXPECT_TRUE(Task(first).SetProgress(4, marker).Empty());
    EXPECT_EQ(Marker(shared, "TaskId"), first);
    EXPECT_EQ(Marker(shared, "IconIndex"), "26");

    // The first task still lists the folder, yet its mark is gone.
    Task(second).RemoveFolder(0, marker);
    EXPECT_FALSE(IsMarked(shared)) << "removing it from either task clears the mark";
    EXPECT_EQ(Task(first).Folders.Count(), 1);
}

// Deleting the parent also unmarks its child's folder; the unrelated task's folder stays marked
// until its whole project is deleted.
TEST_F(MarkedFolders, DeletingAConfirmedParentClearsTheWholeSubtreesMarks) {
    const std::string parent = Project().AddTask("Parent", "");
    const std::string child = Project().AddTask("Child", parent);
    const std::string other = Project().AddTask("Other", "");
    EXPECT_TRUE(Task(parent).AddFolder(disk.MakeFolder("p"), "p", marker).Empty());
    EXPECT_TRUE(Task(child).AddFolder(disk.MakeFolder("c"), "c", marker).Empty());
    EXPECT_TRUE(Task(other).AddFolder(disk.MakeFolder("o"), "o", marker).Empty());

    Project().DeleteTask(parent, kYes, marker);

    EXPECT_FALSE(IsMarked(disk / "p"));
    EXPECT_FALSE(IsMarked(disk / "c"));
    EXPECT_TRUE(IsMarked(disk / "o"));
    manager.DeleteProject(manager.Projects.Items(0).ID, marker);
    EXPECT_FALSE(IsMarked(disk / "o"));
}

TEST_F(MarkedFolders, AMarkThatCannotBeWrittenIsGivenBackOnceEveryFolderWasTried) {
    const std::string task = Project().AddTask("T", "");
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_TRUE(Task(task).AddFolder(disk.MakeFolder(name), name, marker).Empty());
    // Read-only desktop.ini files in b and d make rewriting those two marks fail.
    for (const char* name : {"b", "d"})
        ASSERT_TRUE(platform::SetFileAttributesOf(Ini(disk / name), platform::kAttributeReadOnly));

    // SetProgress goes on past a failed folder, stores the new progress and returns the failures
    // in folder order, each with its folder and message.
    const MarkingFailures failures = Task(task).SetProgress(9, marker);

    EXPECT_EQ(failures.Items(), (std::vector<MarkingFailure>{{disk / "b", "Unable to write to " + Ini(disk / "b")},
                                                            {disk / "d", "Unable to write to " + Ini(disk / "d")}}));
    EXPECT_EQ(Task(task).Progress, 9);
    EXPECT_EQ(Marker(disk / "a", "IconIndex"), "31");
    EXPECT_EQ(Marker(disk / "c", "IconIndex"), "31") << "a folder after the failing one is marked all the same";

    Project().DeleteTask(task, kYes, marker);  // unmarking reports nothing: the task goes although b keeps its marker
    EXPECT_EQ(Project().Tasks.Count(), 0);
}

// The folder is deleted behind the model's back; changing progress then reports nothing and does
// not create the folder again, and removing it does not throw.
TEST_F(MarkedFolders, AVanishedFolderIsPassedOver) {
    const std::string task = Project().AddTask("T", "");
    const std::string gone = disk.MakeFolder("gone");
    EXPECT_TRUE(Task(task).AddFolder(gone, "gone", marker).Empty());
    std::filesystem::remove_all(gone);
    EXPECT_TRUE(Task(task).SetProgress(3, marker).Empty());
    EXPECT_FALSE(platform::PathExists(gone));
    EXPECT_NO_THROW(Task(task).RemoveFolder(0, marker));
}

TEST_F(MarkedFolders, LoadingTheSavedPlanLeavesTheMarksAsTheyAre) {
    const std::string folder = disk.MakeFolder("Notes");
    const std::string task = Project().AddTask("T", "");
    EXPECT_TRUE(Task(task).AddFolder(folder, "Notes", marker).Empty());
    EXPECT_TRUE(Task(task).SetProgress(2, marker).Empty());
    manager.FileName = disk / "Fennquill.xml";
    manager.Save();
    const std::string before = disk.ReadFile("Notes/desktop.ini");
    // Changing the attributes by hand means a load that rewrote the marks would show in the
    // attributes as well as in the bytes.
    platform::SetFileAttributesOf(Ini(folder), platform::kAttributeNormal);
    const auto attributes = platform::GetFileAttributesOf(Ini(folder));

    TSFProjectManager restarted;
    restarted.FileName = manager.FileName;
    restarted.Load();

    EXPECT_EQ(disk.ReadFile("Notes/desktop.ini"), before);
    EXPECT_EQ(platform::GetFileAttributesOf(Ini(folder)), attributes) << "loading verifies nothing";
}

}  // namespace
}  // namespace fq
