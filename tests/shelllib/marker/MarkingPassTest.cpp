// The marking pass of a task through the library's exports: SetFolderIcons
// marks each folder as SetFolderIcon would, tells each folder's outcome, and
// a folder that fails does not stop the others. On Linux these run without a
// session bus, where the pass leaves the metadata store alone as
// SetFolderIcon does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Fennquill.h"
#include "MarkedBothWays.h"
#include "MarkerAttempts.h"
#include "MarkerFile.h"
#include "PictureInstallation.h"
#include "TempFolder.h"
#include "fileattributes.h"
#include "folders.h"
#include "profile.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using fq::test::TempFolder;
using testing::ElementsAre;

// Each layout function makes, under temp, what its FolderCase name stands for; kCases pairs the
// two.
void Folder(const TempFolder& temp, const std::string& name) { temp.MakeFolder(name); }

void UsersOwnSettings(const TempFolder& temp, const std::string& name) {
    temp.MakeFolder(name);
    temp.WriteFile(name + platform::kPathSeparator + "desktop.ini",
                   "[.ShellClassInfo]\r\nLocalizedResourceName=My Notes\r\n[ViewState]\r\nMode=4\r\n");
}

// Marks the folder for a different task at priority 1, progress 0, so the pass has to replace
// another task's marker.
void MarkedForAnotherTask(const TempFolder& temp, const std::string& name) {
    const std::string folder = temp.MakeFolder(name);
    SetFolderIcon(folder.c_str(), "FEDCBA9876543210FEDCBA9876543210", InstalledProgramFolder().c_str(), 1, 0);
}

// The folder itself is hidden and read-only; no desktop.ini is made inside it.
void HiddenReadOnlyFolder(const TempFolder& temp, const std::string& name) {
    platform::SetFileAttributesOf(temp.MakeFolder(name), platform::kAttributeHidden | platform::kAttributeReadOnly);
}

// Makes an existing desktop.ini read-only; marking this layout fails with a message that names the
// file and gives no cause.
void ReadOnlyDesktopIni(const TempFolder& temp, const std::string& name) {
    temp.MakeFolder(name);
    const std::string ini = temp.WriteFile(name + platform::kPathSeparator + "desktop.ini", "[.ShellClassInfo]\r\nIconIndex=3\r\n");
    platform::SetFileAttributesOf(ini, platform::kAttributeReadOnly);
}

// A regular file stands at the path where the folder should be.
void AFileInItsPlace(const TempFolder& temp, const std::string& name) { temp.WriteFile(name, "x"); }

// Makes nothing, so the folder to mark is missing.
void Nothing(const TempFolder&, const std::string&) {}

// Order matters. The test below looks up ReadOnlyDesktopIni at index 4 and expects the last entry,
// which comes after the failing ones, to be marked. The accented, CJK and & name covers paths
// beyond ASCII.
const std::vector<FolderCase> kCases = {
    {"Plain", Folder},
    {"UsersOwnSettings", UsersOwnSettings},
    {"MarkedForAnotherTask", MarkedForAnotherTask},
    {"HiddenReadOnlyFolder", HiddenReadOnlyFolder},
    {"ReadOnlyDesktopIni", ReadOnlyDesktopIni},
    {"Missing", Nothing},
    {"AFileInItsPlace", AFileInItsPlace},
    {"Prüfung – 日本 & more", Folder},
    {"Last", Folder},
};

// For each case, compares the state left by one SetFolderIcons call with the state left by one
// SetFolderIcon call per folder, and compares the two messages.
void ExpectAlike(const MarkedBothWays& marked) {
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_EQ(StateAt(marked.onePass[i]), StateAt(marked.oneByOne[i]));
        EXPECT_EQ(marked.onePassMessages[i], marked.oneByOneMessages[i]);
    }
}

TEST(MarkingPass, MarksEachFolderAsSetFolderIconDoes) {
    TempFolder temp;
    const MarkedBothWays marked = MarkBothWays(temp, kCases, InstalledProgramFolder());
    ExpectAlike(marked);
    const std::size_t readOnly = 4;
    // Stops the test if kCases is reordered and the fixed index no longer points at the read-only
    // case.
    ASSERT_STREQ(kCases[readOnly].name, "ReadOnlyDesktopIni");
    EXPECT_EQ(marked.onePassMessages[readOnly], "Unable to write to " + IniOf(marked.oneByOne[readOnly]));
    // back() is "Last", which follows the failing and missing folders.
    EXPECT_EQ(MarkedTaskId(marked.onePass.back()), kTask) << "the folders after a failed one are marked";
}

// With a program folder without the status pictures, where marking takes
// away what an earlier marking showed instead.
TEST(MarkingPass, WithoutThePicturesMarksEachFolderAsSetFolderIconDoes) {
    TempFolder temp;
    // A program folder with no pictures, ending in a separator so that res.icl can be appended to
    // it.
    const std::string bare = temp.MakeFolder("bare/bin") + platform::kPathSeparator;
    const MarkedBothWays marked = MarkBothWays(temp, kCases, bare);
    ExpectAlike(marked);
    // IconFile still names res.icl in the bare folder, although that folder is empty.
    EXPECT_EQ(platform::ReadProfileValue(IniOf(marked.onePass[0]), kMarkerSection, kIconFileKey, ""), bare + "res.icl");
}

TEST(MarkingPass, TellsEachFolderOfItsOwnAndCountsTheFailedOnes) {
    TempFolder temp;
    std::vector<std::string> folders;
    for (const char* name : {"first", "locked", "third", "also-locked"}) folders.push_back(temp.MakeFolder(name));
    // Folders 1 and 3 get an empty desktop.ini made read-only, so both fail; folders 0 and 2 stay
    // plain.
    for (const std::size_t locked : {1, 3}) {
        temp.WriteFile(std::string(locked == 1 ? "locked" : "also-locked") + platform::kPathSeparator + "desktop.ini", "");
        ASSERT_TRUE(platform::SetFileAttributesOf(IniOf(folders[locked]), platform::kAttributeReadOnly));
    }

    const PassOutcome outcome = MarkingPass(folders);

    // failed counts every failing folder, here 2, not only the first one.
    EXPECT_EQ(outcome.failed, 2);
    // Each folder's result is 0 on success and 1 on failure, in folder order.
    EXPECT_THAT(outcome.results, ElementsAre(0, 1, 0, 1));
    EXPECT_THAT(outcome.messages, ElementsAre("", "Unable to write to " + IniOf(folders[1]), "",
                                              "Unable to write to " + IniOf(folders[3])));
    EXPECT_EQ(MarkedTaskId(folders[0]), kTask);
    EXPECT_EQ(MarkedTaskId(folders[2]), kTask);
    // The failed folder keeps its empty desktop.ini and so reads no task.
    EXPECT_EQ(MarkedTaskId(folders[1]), "");
}

TEST(MarkingPass, OfNoFoldersDoesNothing) {
    // A null folder array counts as no folders whatever the count, and so does a negative count;
    // each returns 0 failed.
    EXPECT_EQ(SetFolderIcons(nullptr, 0, kTask, "/", 3, 5, nullptr), 0);
    EXPECT_EQ(SetFolderIcons(nullptr, 3, kTask, "/", 3, 5, nullptr), 0) << "no folders to count";
    const char* const none[] = {nullptr};
    EXPECT_EQ(SetFolderIcons(none, -1, kTask, "/", 3, 5, nullptr), 0);
    // The thread's last pass had no folders, so index 0 is out of range and gives -1.
    EXPECT_EQ(GetFolderMarkerError(0, nullptr, 0), -1);
}

// Null strings are taken as empty ones, as SetFolderIcon takes them, and
// results may be left out.
TEST(MarkingPass, TakesNullPathsAsEmptyAndNeedsNoResults) {
    TempFolder temp;
    const std::string folder = temp.MakeFolder("Notes");
    const char* const folders[] = {nullptr, folder.c_str()};
    // Both folders count as marked, the null one as an empty path, and the null task and program
    // become empty strings.
    EXPECT_EQ(SetFolderIcons(folders, 2, nullptr, nullptr, 3, 5, nullptr), 0);
    EXPECT_EQ(GetFolderMarkerError(0, nullptr, 0), 0);
    EXPECT_TRUE(platform::PathExists(IniOf(folder)));
    // With an empty task desktop.ini is still written, but no task reads back.
    EXPECT_EQ(MarkedTaskId(folder), "");
}

// The messages are copied as GetLastMarkerError copies its own, belong to
// the thread's last pass, and leave GetLastMarkerError as it was.
class FolderMarkerError : public testing::Test {
protected:
    // Runs after the members below are built, so locked already exists when its desktop.ini is
    // written and made read-only.
    void SetUp() override {
        temp.WriteFile("locked/desktop.ini", "");
        ASSERT_TRUE(platform::SetFileAttributesOf(IniOf(locked), platform::kAttributeReadOnly));
    }
    static std::string Message(int index) {
        // Filled beforehand so that a call that leaves the buffer alone shows "unchanged".
        char buffer[1024] = "unchanged";
        GetFolderMarkerError(index, buffer, sizeof buffer);
        return buffer;
    }

    TempFolder temp;
    std::string plain = temp.MakeFolder("plain");
    std::string locked = temp.MakeFolder("locked");
};

TEST_F(FolderMarkerError, IsCopiedWithinTheBufferAndTellsItsLength) {
    const char* const folders[] = {plain.c_str(), locked.c_str()};
    ASSERT_EQ(SetFolderIcons(folders, 2, kTask, "/", 3, 0, nullptr), 1);
    const std::string message = "Unable to write to " + IniOf(locked);
    char small[8] = "xxxxxxx";
    // The return is the message's full length whatever the buffer size; 8 bytes hold the first 7
    // characters and the terminating NUL.
    EXPECT_EQ(GetFolderMarkerError(1, small, sizeof small), static_cast<int>(message.size()));
    EXPECT_EQ(std::string(small), message.substr(0, 7));
    // A null buffer or a zero size only asks for the length.
    EXPECT_EQ(GetFolderMarkerError(1, nullptr, 0), static_cast<int>(message.size()));
    EXPECT_EQ(GetFolderMarkerError(1, small, 0), static_cast<int>(message.size()));
    EXPECT_EQ(Message(1), message);
    EXPECT_EQ(Message(0), "");
    // Indexes outside 0..1 give -1.
    EXPECT_EQ(GetFolderMarkerError(2, nullptr, 0), -1);
    EXPECT_EQ(GetFolderMarkerError(-1, nullptr, 0), -1);
    EXPECT_EQ(Message(2), "") << "the buffer is made empty";
}

TEST_F(FolderMarkerError, BelongsToTheThreadsLastPass) {
    const char* const both[] = {plain.c_str(), locked.c_str()};
    ASSERT_EQ(SetFolderIcons(both, 2, kTask, "/", 3, 0, nullptr), 1);
    int elsewhere = 0;
    // Messages are kept per thread: a fresh thread has made no pass.
    std::thread([&] { elsewhere = GetFolderMarkerError(1, nullptr, 0); }).join();
    EXPECT_EQ(elsewhere, -1) << "another thread has made no pass";

    const char* const one[] = {plain.c_str()};
    // A second pass on this thread replaces all of the first pass's messages.
    ASSERT_EQ(SetFolderIcons(one, 1, kTask, "/", 3, 0, nullptr), 0);
    EXPECT_EQ(GetFolderMarkerError(0, nullptr, 0), 0);
    EXPECT_EQ(GetFolderMarkerError(1, nullptr, 0), -1) << "the earlier pass's messages are gone";
}

TEST_F(FolderMarkerError, LeavesTheLastMarkerErrorAsItWas) {
    const std::string alsoLocked = temp.MakeFolder("also-locked");
    temp.WriteFile("also-locked/desktop.ini", "");
    ASSERT_TRUE(platform::SetFileAttributesOf(IniOf(alsoLocked), platform::kAttributeReadOnly));
    // This SetFolderIcon failure sets the last marker error to locked's message; the pass below
    // then fails on also-locked.
    ASSERT_NE(SetFolderIcon(locked.c_str(), kTask, "/", 3, 0), 0);
    const char* const folders[] = {alsoLocked.c_str(), plain.c_str()};
    ASSERT_EQ(SetFolderIcons(folders, 2, kTask, "/", 3, 0, nullptr), 1);
    char buffer[1024];
    GetLastMarkerError(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), "Unable to write to " + IniOf(locked));
}

}  // namespace
}  // namespace fennquill
