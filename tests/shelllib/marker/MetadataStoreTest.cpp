// The folder's picture in the session's metadata store, read back through
// GIO as GNOME Files, Nemo and Thunar read it, on a session bus of this test
// program's own with gvfsd and the store, marked one folder at a time and in
// the marking pass of a task. The store's tree for files under HOME is
// unwritable, so that it refuses changes to folders there.
#include <gio/gio.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Fennquill.h"
#include "GvfsSessionBus_posix.h"
#include "MarkedBothWays.h"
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

// The store runs from the start here, unlike the buses that start it on first use.
const bool g_bus = UseSessionBusForAllTests({.vfs = true, .store = true});

// The path of the installed program's status picture with that index.
std::string Picture(int index) { return StatusPictureFile(InstalledProgramFolder(), index); }

// The Icon value of the Desktop Entry group in the folder's .directory file.
std::string DolphinsIcon(const std::string& folder) {
    return KdeConfigValue(folder + "/.directory", "Desktop Entry", "Icon");
}

// Each test gets a fresh temporary folder with Notes in it. temp is declared before notes because
// member order makes it built first.
class WithTheStore : public testing::Test {
protected:
    TempFolder temp;
    std::string notes = temp.MakeFolder("Notes");
};

// Default marking shows picture 27. Marking with priority 5 and progress 10 swaps it for picture
// 54 instead of adding a second emblem. Unmarking leaves neither a custom icon nor any emblem.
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
    // The emblem is the picture's theme name rather than its path, and .directory gets the same
    // name. Unmarking removes .directory completely.
    const std::string program = ProgramFolderWithPictures(std::filesystem::path(std::getenv("XDG_DATA_HOME")).parent_path());
    ASSERT_EQ(MarkingError(notes, program), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {"fennquill-status-27"}}));
    EXPECT_EQ(DolphinsIcon(notes), "fennquill-status-27");
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), FolderMetadata{});
    EXPECT_FALSE(std::filesystem::exists(notes + "/.directory"));
}

// The user's emblems keep their order and the picture goes last. Marking again with priority 1 and
// progress 0 replaces only that last emblem, with picture 0. The custom icon is never touched.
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
    // The same setup is run twice. Marking and clearing both bring back the saved user icon and
    // drop the emblem that names the earlier picture's path. Only marking adds picture 27.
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

// An icon set after marking is not the one the marking recorded, so unmarking keeps it. Unmarking
// still takes away the picture's emblem, which leaves none.
TEST_F(WithTheStore, AnIconTheUserSetsAfterMarkingIsNotTakenAway) {
    ASSERT_EQ(MarkingError(notes), "");
    SetCustomIcon(notes, "file:///home/me/Pictures/later.png");
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{"file:///home/me/Pictures/later.png", {}}));
}

// Both paths hold non-ASCII text, spaces, '&', '#' and "%20". The emblem must equal the plain
// path, so no escaping may appear in it.
TEST_F(WithTheStore, PicturesAndFoldersWithOddNamesAreNamedByTheirPaths) {
    const std::string odd = temp.MakeFolder("Prüfung – 日本 & #1 %20");
    const std::string program = ProgramFolderWithPictures(temp.Path() / platform::PathFromUtf8("ünï 程序 #"));
    ASSERT_EQ(MarkingError(odd, program), "");
    EXPECT_EQ(MetadataOf(odd), (FolderMetadata{std::nullopt, {StatusPictureFile(program, 27)}}));
    EXPECT_EQ(UnmarkingError(odd), "");
    EXPECT_EQ(MetadataOf(odd), FolderMetadata{});
}

// The second marking names a program folder with no pictures. The first marking's emblem goes, and
// the user's stays.
TEST_F(WithTheStore, AMissingPictureIsNotNamedAndTheEarlierPictureGoes) {
    SetEmblems(notes, {"emblem-important"});
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MarkingError(notes, temp.MakeFolder("bare/bin") + "/"), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {"emblem-important"}}));
}

// The refusal is reported after everything else of the marking is done.
TEST_F(WithTheStore, AStoreThatRefusesTheChangeFailsTheMarking) {
    // A folder under HOME, where the store's tree is unwritable. Only the metadata write is
    // refused, so the task id and the .directory icon below are still written.
    const std::string refused = (std::filesystem::path(std::getenv("HOME")) / "Refused").string();
    std::filesystem::create_directories(refused);
    EXPECT_THAT(MarkingError(refused), StartsWith("Unable to write the metadata of " + refused + ": "));
    EXPECT_EQ(MetadataOf(refused), FolderMetadata{});
    EXPECT_EQ(MarkedTaskId(refused), kTask);
    EXPECT_EQ(DolphinsIcon(refused), Picture(27));
}

// The same earlier picture path as in the single-folder test above.
const char kEarlierPicture[] = "/usr/share/icons/hicolor/scalable/apps/fennquill-status-03.svg";

void Folder(const TempFolder& temp, const std::string& name) { temp.MakeFolder(name); }

void UsersIconAndEmblems(const TempFolder& temp, const std::string& name) {
    const std::string folder = temp.MakeFolder(name);
    SetCustomIcon(folder, "file:///home/me/Pictures/notes.png");
    SetEmblems(folder, {"emblem-important", "emblem-favorite"});
}

void EarlierVersionsCustomIcon(const TempFolder& temp, const std::string& name) {
    const std::string folder = temp.MakeFolder(name);
    SetCustomIcon(folder, FileUri(kEarlierPicture));
    SetMetadataText(folder, "metadata::fennquill-user-custom-icon", "file:///home/me/Pictures/notes.png");
    SetEmblems(folder, {"emblem-important", kEarlierPicture});
}

// An ASSERT in a void helper returns only from the helper, so a failed marking here still lets the
// calling test go on.
void MarkedWith(const TempFolder& temp, const std::string& name, int priority, int progress) {
    const std::string folder = temp.MakeFolder(name);
    ASSERT_EQ(MarkingError(folder, InstalledProgramFolder(), priority, progress), "");
}

// Priority 1 and progress 0 choose picture 0, unlike the default picture 27.
void MarkedWithAnotherPicture(const TempFolder& temp, const std::string& name) { MarkedWith(temp, name, 1, 0); }

// Marking writes no metadata here: the folder shows the picture already.
void MarkedAlike(const TempFolder& temp, const std::string& name) { MarkedWith(temp, name, 3, 5); }

void ReadOnlyDesktopIni(const TempFolder& temp, const std::string& name) {
    temp.MakeFolder(name);
    // A read-only, empty desktop.ini in the folder, with mode 0444.
    chmod(temp.WriteFile(name + "/desktop.ini", "").c_str(), 0444);
}

// Order matters: index 0 (Plain) and index 3 (MarkedWithAnotherPicture) are checked by name below.
// Last is a plain folder placed after the read-only case.
const std::vector<FolderCase> kPassCases = {
    {"Plain", Folder},
    {"UsersIconAndEmblems", UsersIconAndEmblems},
    {"EarlierVersionsCustomIcon", EarlierVersionsCustomIcon},
    {"MarkedWithAnotherPicture", MarkedWithAnotherPicture},
    {"MarkedAlike", MarkedAlike},
    {"ReadOnlyDesktopIni", ReadOnlyDesktopIni},
    {"Last", Folder},
};

// With the pictures, and with a program folder without them, where marking
// takes away what an earlier marking showed.
TEST(MarkingPassWithTheStore, WritesEachFoldersMetadataAsSetFolderIconDoes) {
    for (const bool withPictures : {true, false}) {
        SCOPED_TRACE(withPictures ? "with the pictures" : "without the pictures");
        TempFolder temp;
        // Without pictures the program folder is a bare bin folder, so marking has no picture to
        // show.
        const std::string program = withPictures ? InstalledProgramFolder() : temp.MakeFolder("bare/bin") + "/";
        // onePass and oneByOne hold the same cases in kPassCases order, marked by one pass and by
        // single markings. AllMetadataOf compares attributes that MetadataOf would miss.
        const MarkedBothWays marked = MarkBothWays(temp, kPassCases, program);
        for (std::size_t i = 0; i < kPassCases.size(); ++i) {
            SCOPED_TRACE(kPassCases[i].name);
            EXPECT_EQ(AllMetadataOf(marked.onePass[i]), AllMetadataOf(marked.oneByOne[i]));
            EXPECT_EQ(StateAt(marked.onePass[i]), StateAt(marked.oneByOne[i]));
            EXPECT_EQ(marked.onePassMessages[i], marked.oneByOneMessages[i]);
        }
        // Without the pictures, a plain folder gets no emblem at all.
        const std::vector<std::string> plain = withPictures ? std::vector<std::string>{Picture(27)} : std::vector<std::string>{};
        EXPECT_EQ(MetadataOf(marked.onePass.front()), (FolderMetadata{std::nullopt, plain}));
        EXPECT_EQ(MetadataOf(marked.onePass[3]), (FolderMetadata{std::nullopt, plain})) << "the earlier picture went";
    }
}

TEST(MarkingPassWithTheStore, AStoreThatRefusesOneFoldersChangeFailsThatFolderAlone) {
    TempFolder temp;
    const std::filesystem::path home = std::getenv("HOME");
    const std::string refusedAlone = (home / "RefusedAlone").string();
    const std::string refused = (home / "RefusedInAPass").string();
    std::filesystem::create_directories(refusedAlone);
    std::filesystem::create_directories(refused);
    // Marking a refused folder alone gives the cause text after the path. The pass's message for
    // another refused folder must end with the same text.
    const std::string alone = MarkingError(refusedAlone);
    const std::string saying = "Unable to write the metadata of ";
    ASSERT_THAT(alone, StartsWith(saying + refusedAlone + ": "));
    const std::string cause = alone.substr((saying + refusedAlone).size());

    const std::vector<std::string> folders = {temp.MakeFolder("Before"), refused, temp.MakeFolder("After")};
    const PassOutcome pass = MarkingPass(folders);

    EXPECT_EQ(pass.failed, 1);
    // Only the middle folder fails, and the folders on either side still get their emblems.
    EXPECT_THAT(pass.results, ElementsAre(0, 1, 0));
    EXPECT_THAT(pass.messages, ElementsAre("", saying + refused + cause, ""));
    EXPECT_EQ(MetadataOf(folders[0]), (FolderMetadata{std::nullopt, {Picture(27)}}));
    EXPECT_EQ(MetadataOf(folders[2]), (FolderMetadata{std::nullopt, {Picture(27)}}));
    EXPECT_EQ(MetadataOf(refused), FolderMetadata{});
    EXPECT_EQ(MarkedTaskId(refused), kTask);
    EXPECT_EQ(DolphinsIcon(refused), Picture(27));
}

// More folders than the pass has writes out at once, answered in whatever
// order: each refusal is the refused folder's own.
TEST(MarkingPassWithTheStore, EachFolderOfALongPassGetsItsOwnAnswer) {
    TempFolder temp;
    const std::filesystem::path home = std::getenv("HOME");
    std::vector<std::string> folders;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // Of 0 to 39, the indexes 3, 10, 17, 24, 31 and 38 are refused, six in all, which gives
        // failed == 6. Refused folders are made under HOME and the rest in temp.
        const bool refused = i % 7 == 3;
        const std::string name = "Long-" + std::to_string(i);
        folders.push_back(refused ? (home / name).string() : temp.MakeFolder(name));
        if (refused) std::filesystem::create_directories(folders.back());
        expected.push_back(refused ? "Unable to write the metadata of " + folders.back() + ": " : "");
    }

    const PassOutcome pass = MarkingPass(folders);

    EXPECT_EQ(pass.failed, 6);
    ASSERT_EQ(pass.messages.size(), folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(folders[i]);
        if (expected[i].empty()) {
            EXPECT_EQ(pass.messages[i], "");
            EXPECT_EQ(MetadataOf(folders[i]), (FolderMetadata{std::nullopt, {Picture(27)}}));
        } else {
            // Only the prefix is checked, since the cause from the store follows it.
            EXPECT_THAT(pass.messages[i], StartsWith(expected[i]));
            EXPECT_EQ(MetadataOf(folders[i]), FolderMetadata{});
        }
        EXPECT_EQ(MarkedTaskId(folders[i]), kTask);
    }
}

// The pass waits for the store's answers without running the thread's
// event loop: a source of the program's does not run meanwhile, and the
// thread's default context is as it was.
TEST_F(WithTheStore, AMarkingPassRunsNothingOfTheThreadsEventLoop) {
    bool ran = false;
    // The idle source sits on the default main context; if the pass iterated that context, ran
    // would become true.
    const guint idle = g_idle_add(
        [](gpointer ranData) {
            *static_cast<bool*>(ranData) = true;
            return G_SOURCE_REMOVE;
        },
        &ran);
    // Captured so the test can check that any context the pass pushes as thread default is popped
    // again.
    GMainContext* const before = g_main_context_get_thread_default();
    const std::string program = InstalledProgramFolder();
    const char* const folders[] = {notes.c_str()};

    // Calls the marking entry point directly for one folder with priority 3 and progress 5, which
    // show picture 27 like the default marking.
    EXPECT_EQ(SetFolderIcons(folders, 1, kTask, program.c_str(), 3, 5, nullptr), 0);

    EXPECT_FALSE(ran);
    EXPECT_EQ(g_main_context_get_thread_default(), before);
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {Picture(27)}}));
    // The source never ran, so it is removed so that it cannot fire in a later test.
    g_source_remove(idle);
}

}  // namespace
}  // namespace fennquill
