// The program's marker over the real shell library: a folder whose marking
// fails in several files gives back one failure for each, each naming its
// file, and leaves what stands in their place as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlantedFiles_posix.h"
#include "ShellLibraryMarker.h"
#include "TempFolder.h"
#include "folders.h"

namespace fq {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

TEST(ShellLibraryMarker, GivesBackEachFileItCouldNotWriteAsACauseOfItsOwn) {
    test::TempFolder disk;
    const std::string folder = disk.MakeFolder("Notes");
    test::LinkToUsersFile(disk, folder + "/.hidden");
    test::LinkToUsersFile(disk, folder + "/.directory");
    const test::FileState hiddenBefore = test::StateOf(folder + "/.hidden");
    const test::FileState directoryBefore = test::StateOf(folder + "/.directory");

    ShellLibraryMarker marker;
    const std::vector<std::string> causes = marker.SetFolderIcon(folder, "T1", platform::ProgramDirectory(), 3, 4);

    EXPECT_THAT(causes, ElementsAre(StartsWith("Unable to write to " + folder + "/.hidden: "),
                                    StartsWith("Unable to write to " + folder + "/.directory: ")));
    EXPECT_EQ(test::StateOf(folder + "/.hidden"), hiddenBefore);
    EXPECT_EQ(test::StateOf(folder + "/.directory"), directoryBefore);
}

TEST(ShellLibraryMarker, GivesBackNothingForAFolderItMarked) {
    test::TempFolder disk;
    ShellLibraryMarker marker;
    EXPECT_THAT(marker.SetFolderIcon(disk.MakeFolder("Notes"), "T1", platform::ProgramDirectory(), 3, 4),
                testing::IsEmpty());
}

}  // namespace
}  // namespace fq
