// The folder's picture in the session's metadata store, read back through
// GIO as GNOME Files, Nemo and Thunar read it, on a session bus of this test
// program's own with gvfsd and the store. The store's tree for files under
// HOME is unwritable, so that it refuses changes to folders there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MarkerAttempts.h"
#include "MetadataReading_posix.h"
#include "PictureInstallation.h"
#include "PrivateSessionBus_posix.h"
#include "ProgramOutput_posix.h"
#include "StatusPictures.h"
#include "TaskLaunch.h"
#include "TempFolder.h"
#include "Utf8Path.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using fq::test::TempFolder;
using testing::ElementsAre;
using testing::StartsWith;

// Binding the call to a namespace-scope constant makes it run during static initialization, before
// any test, asking for both gvfsd and the metadata store.
const bool g_bus = UseSessionBusForAllTests({.vfs = true, .store = true});

// This gives the file path of the status picture with the given index in the installed program
// folder.
std::string Picture(int index) { return StatusPictureFile(InstalledProgramFolder(), index); }

// It reads the Icon key of the folder's .directory file through kreadconfig5, which is the icon
// Dolphin takes from there.
std::string DolphinsIcon(const std::string& folder) {
    return KdeConfigValue(folder + "/.directory", "Desktop Entry", "Icon");
}

// Each test gets a new temporary folder holding a "Notes" folder; temp is declared before notes so
// that it exists when notes is initialised.
class WithTheStore : public testing::Test {
protected:
    TempFolder temp;
    std::string notes = temp.MakeFolder("Notes");
};

// The picture is stored twice: once as the custom icon, as a file URI, and once as an emblem, as a
// plain path. Marking again with other arguments replaces both, and unmarking leaves no metadata
// at all.
TEST_F(WithTheStore, MarkingShowsThePictureAndClearingTakesItAway) {
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{FileUri(Picture(27)), {Picture(27)}}));
    ASSERT_EQ(MarkingError(notes, InstalledProgramFolder(), 5, 10), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{FileUri(Picture(54)), {Picture(54)}}));
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), FolderMetadata{});
}

// The program's picture is appended after the user's emblems, and a new marking replaces only that
// last emblem. Unmarking then brings the user's own icon back.
TEST_F(WithTheStore, TheUsersOwnIconAndEmblemsStay) {
    SetCustomIcon(notes, "file:///home/me/Pictures/notes.png");
    SetEmblems(notes, {"emblem-important", "emblem-favorite"});
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes),
              (FolderMetadata{FileUri(Picture(27)), {"emblem-important", "emblem-favorite", Picture(27)}}));
    ASSERT_EQ(MarkingError(notes, InstalledProgramFolder(), 1, 0), "");
    EXPECT_THAT(MetadataOf(notes).emblems, ElementsAre("emblem-important", "emblem-favorite", Picture(0)));
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes),
              (FolderMetadata{"file:///home/me/Pictures/notes.png", {"emblem-important", "emblem-favorite"}}));
}

// Unmarking does not remove a custom icon that is no longer the marked picture.
TEST_F(WithTheStore, AnIconTheUserSetsAfterMarkingIsNotTakenAway) {
    ASSERT_EQ(MarkingError(notes), "");
    SetCustomIcon(notes, "file:///home/me/Pictures/later.png");
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{"file:///home/me/Pictures/later.png", {}}));
}

// Both the folder and the program path carry non-ASCII text, spaces, "&", "#" and "%20". Turning
// the icon URI back into a path must give the picture file exactly, which shows that a literal
// "%20" is escaped and not read as a space.
TEST_F(WithTheStore, PicturesAndFoldersWithOddNamesAreNamedByTheirUris) {
    const std::string odd = temp.MakeFolder("Prüfung – 日本 & #1 %20");
    const std::string program = ProgramFolderWithPictures(temp.Path() / fq::test::PathFromUtf8("ünï 程序 #"));
    ASSERT_EQ(MarkingError(odd, program), "");
    const FolderMetadata metadata = MetadataOf(odd);
    ASSERT_TRUE(metadata.customIcon);
    // g_filename_from_uri returns a newly allocated string, which must be released with g_free, or
    // nullptr when the URI cannot be converted.
    gchar* path = g_filename_from_uri(metadata.customIcon->c_str(), nullptr, nullptr);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), StatusPictureFile(program, 27));
    g_free(path);
    EXPECT_EQ(UnmarkingError(odd), "");
    EXPECT_EQ(MetadataOf(odd), FolderMetadata{});
}

// The program folder "bare/bin/" holds no pictures, so no icon is named, and the earlier picture's
// emblem is removed while the user's emblem stays.
TEST_F(WithTheStore, AMissingPictureIsNotNamedAndTheEarlierPictureGoes) {
    SetEmblems(notes, {"emblem-important"});
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MarkingError(notes, temp.MakeFolder("bare/bin") + "/"), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {"emblem-important"}}));
}

// The refusal is reported after everything else of the marking is done.
TEST_F(WithTheStore, AStoreThatRefusesTheChangeFailsTheMarking) {
    // The folder lies under HOME, where the store's tree is unwritable.
    const std::string refused = (std::filesystem::path(std::getenv("HOME")) / "Refused").string();
    std::filesystem::create_directories(refused);
    EXPECT_THAT(MarkingError(refused), StartsWith("Unable to write the metadata of " + refused + ": "));
    EXPECT_EQ(MetadataOf(refused), FolderMetadata{});
    // The task id and Dolphin's icon are written even though the store refused, which is how the
    // test shows the refusal is reported only at the end.
    EXPECT_EQ(MarkedTaskId(refused), kTask);
    EXPECT_EQ(DolphinsIcon(refused), Picture(27));
}

}  // namespace
}  // namespace fennquill
