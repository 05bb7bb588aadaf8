// The plan's road to its file: several copies saving one file, files that
// cannot be understood, and what interrupted saves leave behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlanStore.h"
#include "SaveLeftovers.h"
#include "StoreCopy.h"
#include "TempFolder.h"
#include "filelock.h"
#include "uProject.h"
#include "utf8path.h"

namespace fq {
namespace {

using test::Copy;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The copy saves, as it must be able to; true when others' changes came in.
bool SaveBringsIn(Copy& copy) {
    // Save reports through a SaveOutcome. Its failure holds the cause when the save could not be
    // made, and othersChangesCameIn is set when the save merged in what other copies had written.
    const SaveOutcome outcome = copy.store.Save();
    // The streamed message is only evaluated when the expectation fails, that is when failure
    // holds a value, so the dereference of failure does not run on a successful save.
    EXPECT_FALSE(outcome.failure) << outcome.failure->cause;
    return outcome.othersChangesCameIn;
}

// Before each test body runs, SetUp writes a plan file holding one project, "Website", with one
// task, "Layout". The copy that wrote it is gone before the test body runs, so every test meets a
// file already on disk.
class PlanStoreTest : public testing::Test {
protected:
    void SetUp() override {
        Copy first(fileName);
        // AddProject gives back the new project's id, which is passed on to AddTask with the
        // task's name.
        const std::string projectId = first.plan.AddProject("Website");
        TSFProject& project = first.plan.Projects.Items(0);
        project.AddTask("Layout", projectId);
        SaveBringsIn(first);
    }

    // Each call gives an independent copy that has loaded the file as it is at that moment. Two
    // calls therefore behave like two running programs sharing one file.
    std::unique_ptr<Copy> Started() {
        auto copy = std::make_unique<Copy>(fileName);
        copy->store.Load();
        return copy;
    }

    // Reads the file directly through TSFProjectManager::Load, with no store. Assertions then see
    // what is on disk rather than what some copy holds in memory.
    TSFProjectManager Saved() const {
        TSFProjectManager saved;
        saved.FileName = fileName;
        saved.Load();
        return saved;
    }

    // The dated copy a report names: "... kept unchanged as <path>."
    static std::string KeptCopy(const std::string& report) {
        const std::string marker = "kept unchanged as ";
        const std::size_t at = report.find(marker);
        if (at == std::string::npos) return {};
        return report.substr(at + marker.size(), report.size() - at - marker.size() - 1);
    }

    test::TempFolder folder;
    const std::string fileName = folder / "Fennquill.xml";
};

// Second saves first, over an unchanged file, so nothing comes in. First then saves over second's
// rename, merging it while keeping its own Progress of 7. Second's next save merges that progress
// in and adds its project, so the final file holds both edits and both projects.
TEST_F(PlanStoreTest, TwoCopiesKeepEachOthersSavedChanges) {
    auto first = Started();
    auto second = Started();
    second->FirstTask().TaskName = "Renamed";
    EXPECT_FALSE(SaveBringsIn(*second));

    first->FirstTask().Progress = 7;
    EXPECT_TRUE(SaveBringsIn(*first)) << "the rename came in";
    EXPECT_EQ(first->FirstTask().TaskName, "Renamed");

    second->plan.AddProject("Home");
    EXPECT_TRUE(SaveBringsIn(*second));
    const TSFProjectManager saved = Saved();
    ASSERT_EQ(saved.Projects.Count(), 2);
    EXPECT_EQ(saved.Projects.Items(0).Tasks.Items(0).TaskName, "Renamed");
    EXPECT_EQ(saved.Projects.Items(0).Tasks.Items(0).Progress, 7);
    EXPECT_EQ(saved.Projects.Items(1).ProjectName, "Home");
}

// The store tells its own last write apart from others'. A second save in a row must not count the
// file it just wrote as changes that came in.
TEST_F(PlanStoreTest, ASaveOfOnlyOurChangesBringsNothingIn) {
    auto copy = Started();
    copy->FirstTask().Progress = 3;
    EXPECT_FALSE(SaveBringsIn(*copy));
    copy->FirstTask().Progress = 4;
    EXPECT_FALSE(SaveBringsIn(*copy));
    EXPECT_EQ(Saved().Projects.Items(0).Tasks.Items(0).Progress, 4);
}

// Refresh merges what is on disk without writing: the file's bytes stay the same, and the dialog's
// description arrives in the window's copy. A second Refresh with nothing new returns false.
TEST_F(PlanStoreTest, RefreshBringsInOthersChangesWithoutWriting) {
    auto window = Started();
    auto dialog = Started();
    dialog->FirstTask().Description = "from the dialog";
    SaveBringsIn(*dialog);
    const std::string onDisk = test::ReadBytes(fileName);

    EXPECT_TRUE(window->store.Refresh());
    EXPECT_EQ(window->FirstTask().Description, "from the dialog");
    EXPECT_EQ(test::ReadBytes(fileName), onDisk);
    EXPECT_FALSE(window->store.Refresh());
}

// With no file, both copies start empty. Second's save creates the file, so first's later save
// must merge into it rather than overwrite it, which leaves Theirs before Ours.
TEST_F(PlanStoreTest, AFirstStartMeetsTheFileAnotherCopyMadeMeanwhile) {
    std::filesystem::remove(fileName);
    auto first = Started();
    auto second = Started();
    second->plan.AddProject("Theirs");
    SaveBringsIn(*second);
    first->plan.AddProject("Ours");
    EXPECT_TRUE(SaveBringsIn(*first));
    const TSFProjectManager saved = Saved();
    ASSERT_EQ(saved.Projects.Count(), 2);
    EXPECT_EQ(saved.Projects.Items(0).ProjectName, "Theirs");
    EXPECT_EQ(saved.Projects.Items(1).ProjectName, "Ours");
}

// While another FileLock holds the plan's lock file, the save fails with the lock message and
// leaves the file's bytes untouched. Once that scope ends, the same copy saves and its Progress of
// 5 reaches the file.
TEST_F(PlanStoreTest, SavesWaitForEachOther) {
    Copy copy(fileName, std::chrono::milliseconds(0));
    copy.store.Load();
    copy.FirstTask().Progress = 5;
    const std::string before = test::ReadBytes(fileName);
    {
        const platform::FileLock other(PlanStore::LockFileOf(fileName), std::chrono::milliseconds(0));
        const SaveOutcome outcome = copy.store.Save();
        ASSERT_TRUE(outcome.failure);
        EXPECT_EQ(outcome.failure->cause,
                  "Unable to lock \"" + PlanStore::LockFileOf(fileName) + "\": another program holds it");
        EXPECT_EQ(test::ReadBytes(fileName), before);
    }
    SaveBringsIn(copy);
    EXPECT_EQ(Saved().Projects.Items(0).Tasks.Items(0).Progress, 5);
}

// Interrupted saves leave their temporary files; the next save removes them.
TEST_F(PlanStoreTest, ASaveRemovesTheTemporaryFilesOfInterruptedSaves) {
    // A leftover under the name an interrupted save would use. Afterwards only the lock file and
    // the plan remain, so the leftover was removed and the save left no temporary file of its own.
    folder.WriteFile(test::LeftoverOfInterruptedSave("Fennquill.xml"), "half a plan");
    auto copy = Started();
    SaveBringsIn(*copy);
    EXPECT_THAT(folder.EntryNames(), ElementsAre(".Fennquill.xml.lock", "Fennquill.xml"));
}

TEST_F(PlanStoreTest, AFileThatCannotBeUnderstoodIsKeptAsideBeforeItIsReplaced) {
    // Priority must be an integer, so "high" makes Load throw. The two reports are the parse
    // problem and then the path of the kept copy, which must hold the original bytes. A later save
    // may then write over the plan file.
    const std::string unreadable = "<Projects><Project><Tasks><Task Priority=\"high\"/></Tasks></Project></Projects>";
    folder.WriteFile("Fennquill.xml", unreadable);
    Copy copy(fileName);
    EXPECT_THROW(copy.store.Load(), ProjectFileError);
    ASSERT_EQ(copy.reports.size(), 2u);
    EXPECT_THAT(copy.reports[0], HasSubstr("'high' is not a valid integer value"));
    EXPECT_THAT(copy.reports[1], StartsWith("The project file could not be read; it is kept unchanged as " + fileName +
                                            ".unreadable-"));
    EXPECT_EQ(test::ReadBytes(KeptCopy(copy.reports[1])), unreadable);

    SaveBringsIn(copy);
    EXPECT_NE(test::ReadBytes(fileName), unreadable);
}

// The file is broken on disk after the copy has loaded. The save reports it, keeps its bytes
// aside, and still writes the copy's plan with Progress 8.
TEST_F(PlanStoreTest, AFileOthersMadeUnreadableIsKeptAsideBeforeOursReplacesIt) {
    auto copy = Started();
    folder.WriteFile("Fennquill.xml", "<Projects>");
    copy->FirstTask().Progress = 8;
    SaveBringsIn(*copy);
    ASSERT_EQ(copy->reports.size(), 2u);
    EXPECT_EQ(test::ReadBytes(KeptCopy(copy->reports[1])), "<Projects>");
    EXPECT_EQ(Saved().Projects.Items(0).Tasks.Items(0).Progress, 8);
}

// A plan written under other regional settings may hold dates that do not
// read here: they are set to now, said in the log, and the file is kept as
// it was before a save writes the new dates.
TEST_F(PlanStoreTest, DatesThatCannotBeReadAreReportedAndTheFileKeptAside) {
    // 31/31/2026 and 13/14/2026 do not read here, while 01/02/2026 and 01/03/2026 do. Project
    // Website gets one report, and task Layout gets one naming both of its dates. Task Fine gets
    // none. A third report names the kept copy.
    const std::string written =
        "<Projects><Project ID=\"P\" ProjectName=\"Website\" StartDate=\"31/31/2026\"><Tasks>"
        "<Task ID=\"T\" TaskName=\"Layout\" StartDate=\"01/02/2026\" EndDate=\"13/14/2026\"/>"
        "<Task ID=\"U\" TaskName=\"Fine\" StartDate=\"01/02/2026\" EndDate=\"01/03/2026\"/>"
        "</Tasks></Project></Projects>";
    folder.WriteFile("Fennquill.xml", written);
    Copy copy(fileName);
    copy.store.Load();
    ASSERT_EQ(copy.reports.size(), 3u);
    EXPECT_EQ(copy.reports[0],
              "The start date of project \"Website\" (P) could not be read (\"31/31/2026\"); it is set to now.");
    EXPECT_EQ(copy.reports[1],
              "The dates of task \"Layout\" (T) could not be read (\"01/02/2026\", \"13/14/2026\"); they are set to "
              "now and a day later.");
    EXPECT_THAT(copy.reports[2], StartsWith("The project file holds dates that could not be read; it is kept "
                                            "unchanged as " + fileName + ".unread-dates-"));
    EXPECT_EQ(test::ReadBytes(KeptCopy(copy.reports[2])), written);
}

// A file not saved since it was kept aside is not kept a second time when
// the program starts again.
TEST_F(PlanStoreTest, AFileKeptAsideIsKeptOnce) {
    // Both copies load the same unsaved file with an unreadable date. The second finds the first's
    // kept copy and names it, so the folder holds a single unread-dates copy.
    folder.WriteFile("Fennquill.xml", "<Projects><Project ProjectName=\"P\" StartDate=\"31/31/2026\"/></Projects>");
    Copy first(fileName);
    first.store.Load();
    Copy second(fileName);
    second.store.Load();
    EXPECT_EQ(KeptCopy(second.reports.back()), KeptCopy(first.reports.back()));
    EXPECT_THAT(folder.EntryNames(), ElementsAre(".Fennquill.xml.lock", "Fennquill.xml", StartsWith("Fennquill.xml.unread-dates-")));
}

// The same where the folder's name is not in the system's code page.
TEST(PlanStoreUnderAnyName, AFileKeptAsideIsKeptOnce) {
    // No save runs in this folder, so unlike the fixture's folder, where SetUp's save left a lock
    // file, the listing expects none.
    test::TempFolder folder;
    folder.MakeFolder("Plän 日本");
    const std::string fileName = folder / "Plän 日本/Fennquill.xml";
    folder.WriteFile("Plän 日本/Fennquill.xml", "<Projects><Project ProjectName=\"P\" StartDate=\"31/31/2026\"/></Projects>");
    Copy first(fileName);
    first.store.Load();
    Copy second(fileName);
    second.store.Load();
    EXPECT_EQ(second.reports.back(), first.reports.back());
    std::vector<std::string> names;
    // Entries are listed through PathFromUtf8 and named back with Utf8FromPath, so the names
    // compare as UTF-8 strings.
    for (const auto& entry : std::filesystem::directory_iterator(platform::PathFromUtf8(folder / "Plän 日本")))
        names.push_back(platform::Utf8FromPath(entry.path().filename()));
    // directory_iterator gives no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("Fennquill.xml", StartsWith("Fennquill.xml.unread-dates-")));
}

// An empty date is how the program writes a date no calendar holds; it reads
// as now without a word, and the file is not kept aside for it.
TEST_F(PlanStoreTest, EmptyDatesAreNeitherReportedNorKeptAside) {
    // Empty project and task dates must produce no report and leave only the lock file and the
    // plan in the folder.
    folder.WriteFile("Fennquill.xml",
                     "<Projects><Project ProjectName=\"P\" StartDate=\"\"><Tasks>"
                     "<Task TaskName=\"T\" StartDate=\"\" EndDate=\"\"/></Tasks></Project></Projects>");
    Copy copy(fileName);
    copy.store.Load();
    EXPECT_THAT(copy.reports, IsEmpty());
    EXPECT_THAT(folder.EntryNames(), ElementsAre(".Fennquill.xml.lock", "Fennquill.xml"));
}

// The fixture's file was written by a save, so its dates read back and loading reports nothing.
TEST_F(PlanStoreTest, AFileWithReadableDatesIsNotKeptAside) {
    auto copy = Started();
    EXPECT_THAT(copy->reports, IsEmpty());
}

}  // namespace
}  // namespace fq
