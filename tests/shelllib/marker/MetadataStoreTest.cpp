// The folder's picture in the session's metadata store, read back through
// GIO as GNOME Files, Nemo and Thunar read it, on a session bus of this test
// program's own with gvfsd and the store. The store's tree for files under
// HOME is unwritable, so that it refuses changes to folders there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GvfsSessionBus_posix.h"
#include "MarkerAttempts.h"
#include "MetadataReading_posix.h"
#include "PictureInstallation.h"
#include "ProgramOutput_posix.h"
#include "StatusPictures.h"
#include "TaskLaunch.h"
#include "TempFolder.h"
#include "utf8path.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using fq::test::TempFolder;
using testing::ElementsAre;
using testing::StartsWith;

const bool g_bus = UseSessionBusForAllTests({.vfs = true, .store = true});

std::string Picture(int index) { return StatusPictureFile(InstalledProgramFolder(), index); }

std::string DolphinsIcon(const std::string& folder) {
    return KdeConfigValue(folder + "/.directory", "Desktop Entry", "Icon");
}

class WithTheStore : public testing::Test {
protected:
    TempFolder temp;
    std::string notes = temp.MakeFolder("Notes");
};

TEST_F(WithTheStore, MarkingShowsThePictureAndClearingTakesItAway) {
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {Picture(27)}}));
    ASSERT_EQ(MarkingError(notes, InstalledProgramFolder(), 5, 10), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {Picture(54)}}));
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), FolderMetadata{});
}

// Installed where the desktop finds icons (here the user's own data folder),
// the pictures are named by their names in the theme, which fall back to the
// plain folder once they are gone.
TEST_F(WithTheStore, AnInstalledProgramsPictureIsNamedByItsNameInTheTheme) {
    const std::string program = ProgramFolderWithPictures(std::filesystem::path(std::getenv("XDG_DATA_HOME")).parent_path());
    ASSERT_EQ(MarkingError(notes, program), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {"fennquill-status-27"}}));
    EXPECT_EQ(DolphinsIcon(notes), "fennquill-status-27");
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), FolderMetadata{});
    EXPECT_FALSE(std::filesystem::exists(notes + "/.directory"));
}

TEST_F(WithTheStore, TheUsersOwnIconAndEmblemsStay) {
    SetCustomIcon(notes, "file:///home/me/Pictures/notes.png");
    SetEmblems(notes, {"emblem-important", "emblem-favorite"});
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{"file:///home/me/Pictures/notes.png",
                                                 {"emblem-important", "emblem-favorite", Picture(27)}}));
    ASSERT_EQ(MarkingError(notes, InstalledProgramFolder(), 1, 0), "");
    EXPECT_THAT(MetadataOf(notes).emblems, ElementsAre("emblem-important", "emblem-favorite", Picture(0)));
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes),
              (FolderMetadata{"file:///home/me/Pictures/notes.png", {"emblem-important", "emblem-favorite"}}));
}

// Earlier versions showed the picture as the custom icon and kept the user's
// aside: marking or clearing now gives the user's back, and takes their
// emblem of the picture's file away.
TEST_F(WithTheStore, AnEarlierVersionsCustomIconGivesTheUsersBack) {
    const std::string earlier = "/usr/share/icons/hicolor/scalable/apps/fennquill-status-03.svg";
    for (const bool clearing : {false, true}) {
        SetCustomIcon(notes, FileUri(earlier));
        SetMetadataText(notes, "metadata::fennquill-user-custom-icon", "file:///home/me/Pictures/notes.png");
        SetEmblems(notes, {"emblem-important", earlier});
        ASSERT_EQ(clearing ? UnmarkingError(notes) : MarkingError(notes), "");
        const std::vector<std::string> emblems =
            clearing ? std::vector<std::string>{"emblem-important"} : std::vector<std::string>{"emblem-important", Picture(27)};
        EXPECT_EQ(MetadataOf(notes), (FolderMetadata{"file:///home/me/Pictures/notes.png", emblems})) << clearing;
    }
}

TEST_F(WithTheStore, AnIconTheUserSetsAfterMarkingIsNotTakenAway) {
    ASSERT_EQ(MarkingError(notes), "");
    SetCustomIcon(notes, "file:///home/me/Pictures/later.png");
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{"file:///home/me/Pictures/later.png", {}}));
}

TEST_F(WithTheStore, PicturesAndFoldersWithOddNamesAreNamedByTheirPaths) {
    const std::string odd = temp.MakeFolder("Prüfung – 日本 & #1 %20");
    const std::string program = ProgramFolderWithPictures(temp.Path() / platform::PathFromUtf8("ünï 程序 #"));
    ASSERT_EQ(MarkingError(odd, program), "");
    EXPECT_EQ(MetadataOf(odd), (FolderMetadata{std::nullopt, {StatusPictureFile(program, 27)}}));
    EXPECT_EQ(UnmarkingError(odd), "");
    EXPECT_EQ(MetadataOf(odd), FolderMetadata{});
}

TEST_F(WithTheStore, AMissingPictureIsNotNamedAndTheEarlierPictureGoes) {
    SetEmblems(notes, {"emblem-important"});
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MarkingError(notes, temp.MakeFolder("bare/bin") + "/"), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {"emblem-important"}}));
}

// The refusal is reported after everything else of the marking is done.
TEST_F(WithTheStore, AStoreThatRefusesTheChangeFailsTheMarking) {
    const std::string refused = (std::filesystem::path(std::getenv("HOME")) / "Refused").string();
    std::filesystem::create_directories(refused);
    EXPECT_THAT(MarkingError(refused), StartsWith("Unable to write the metadata of " + refused + ": "));
    EXPECT_EQ(MetadataOf(refused), FolderMetadata{});
    EXPECT_EQ(MarkedTaskId(refused), kTask);
    EXPECT_EQ(DolphinsIcon(refused), Picture(27));
}

}  // namespace
}  // namespace fennquill
