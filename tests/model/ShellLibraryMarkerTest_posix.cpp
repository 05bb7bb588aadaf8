// The program's marker over the real shell library: a folder whose marking
// fails in several files gives back one failure for each, each naming its
// file, and leaves what stands in their place as it was; so does each folder
// of a marking pass, on its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlantedFiles_posix.h"
#include "ShellLibraryMarker.h"
#include "TempFolder.h"
#include "folders.h"
#include "profile.h"
#include "uProject.h"

namespace fq {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Both files are links to a file of the user's, which the marker refuses to write through.
TEST(ShellLibraryMarker, GivesBackEachFileItCouldNotWriteAsACauseOfItsOwn) {
    test::TempFolder disk;
    const std::string folder = disk.MakeFolder("Notes");
    test::LinkToUsersFile(disk, folder + "/.hidden");
    test::LinkToUsersFile(disk, folder + "/.directory");
    // Taken before marking so the test can show the refusal left each link as it was.
    const test::FileState hiddenBefore = test::StateOf(folder + "/.hidden");
    const test::FileState directoryBefore = test::StateOf(folder + "/.directory");

    ShellLibraryMarker marker;
    const std::vector<std::string> causes = marker.SetFolderIcon(folder, "T1", platform::ProgramDirectory(), 3, 4);

    // One cause per file, .hidden first, then .directory; only each cause's opening is checked,
    // not what follows the colon.
    EXPECT_THAT(causes, ElementsAre(StartsWith("Unable to write to " + folder + "/.hidden: "),
                                    StartsWith("Unable to write to " + folder + "/.directory: ")));
    EXPECT_EQ(test::StateOf(folder + "/.hidden"), hiddenBefore);
    EXPECT_EQ(test::StateOf(folder + "/.directory"), directoryBefore);
}

// A fresh folder has neither file, so marking writes both and gives back no cause.
TEST(ShellLibraryMarker, GivesBackNothingForAFolderItMarked) {
    test::TempFolder disk;
    ShellLibraryMarker marker;
    EXPECT_THAT(marker.SetFolderIcon(disk.MakeFolder("Notes"), "T1", platform::ProgramDirectory(), 3, 4),
                testing::IsEmpty());
}

// Links to a file of the user's in place of the folder's .hidden and
// .directory (a marking's own going first), which marking refuses.
void LinkTheFormsFiles(const test::TempFolder& disk, const std::string& folder) {
    // A folder marked earlier already holds these files; std::filesystem::remove returns false
    // rather than throwing when one is absent, so a fresh folder passes too.
    std::filesystem::remove(folder + "/.hidden");
    std::filesystem::remove(folder + "/.directory");
    test::LinkToUsersFile(disk, folder + "/.hidden");
    test::LinkToUsersFile(disk, folder + "/.directory");
}

TEST(ShellLibraryMarker, GivesBackTheCausesOfEachFolderOfAPassAsSetFolderIconDoes) {
    test::TempFolder disk;
    // Only the middle folder is linked, so its causes must land at index 1 while the folders on
    // either side stay empty.
    const std::vector<std::string> folders = {disk.MakeFolder("a"), disk.MakeFolder("linked"), disk.MakeFolder("c")};
    LinkTheFormsFiles(disk, folders[1]);
    ShellLibraryMarker marker;

    const std::vector<std::vector<std::string>> causes =
        marker.SetFolderIcons(folders, "T1", platform::ProgramDirectory(), 3, 4);

    // One entry per folder in the order given, an empty one included.
    ASSERT_EQ(causes.size(), folders.size());
    EXPECT_THAT(causes[0], testing::IsEmpty());
    EXPECT_THAT(causes[1], ElementsAre(StartsWith("Unable to write to " + folders[1] + "/.hidden: "),
                                       StartsWith("Unable to write to " + folders[1] + "/.directory: ")));
    EXPECT_THAT(causes[2], testing::IsEmpty());
    // Marking each folder again on its own gives the same causes: a and c still mark cleanly and
    // b's links still refuse.
    for (std::size_t i = 0; i < folders.size(); ++i)
        EXPECT_EQ(causes[i], marker.SetFolderIcon(folders[i], "T1", platform::ProgramDirectory(), 3, 4)) << folders[i];
}

TEST(ShellLibraryMarker, APassOfNoFoldersGivesBackNothing) {
    ShellLibraryMarker marker;
    // An empty list of folders gives an empty list back, not a failure.
    EXPECT_THAT(marker.SetFolderIcons({}, "T1", platform::ProgramDirectory(), 3, 4), testing::IsEmpty());
}

TEST(ShellLibraryMarker, MarkingATasksFoldersGivesBackEachFoldersFailuresAsItsOwn) {
    test::TempFolder disk;
    ShellLibraryMarker marker;
    TSFProjectManager plan;
    TSFProject& project = plan.Projects.Items(plan.Projects.IndexOfProjectOrTask(plan.AddProject("P")));
    TSFTask& task = project.Tasks.Items(project.Tasks.IndexOfTask(project.AddTask("T", "")));
    // AddFolder marks each folder at once, and Empty() shows none failed, so all three start
    // marked before b's files are swapped.
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(task.AddFolder(disk.MakeFolder(name), name, marker).Empty());
    // The links replace the files marking already wrote in b.
    LinkTheFormsFiles(disk, disk / "b");

    // SetProgress marks the task's folders again and gathers each failure with the folder it came
    // from.
    const MarkingFailures failures = task.SetProgress(9, marker);

    // Only b fails, with two failures naming it; a and c add none.
    ASSERT_EQ(failures.Items().size(), 2u);
    EXPECT_EQ(failures.Items()[0].folder, disk / "b");
    EXPECT_THAT(failures.Items()[0].cause, StartsWith("Unable to write to " + (disk / "b") + "/.hidden: "));
    EXPECT_EQ(failures.Items()[1].folder, disk / "b");
    EXPECT_THAT(failures.Items()[1].cause, StartsWith("Unable to write to " + (disk / "b") + "/.directory: "));
    // b's desktop.ini holds the same icon index as the others, so failing to write its other two
    // files does not stop the desktop.ini being written.
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(platform::ReadProfileValue(disk / name + "/desktop.ini", ".ShellCLassInfo", "IconIndex", ""), "31")
            << name;
}

}  // namespace
}  // namespace fq
