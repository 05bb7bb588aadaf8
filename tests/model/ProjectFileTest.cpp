// The project file: what Save writes, what Load reads back, and how bad
// files are reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>

#include "DateTime.h"
#include "PlanBuilder.h"
#include "ProjectFileReading.h"
#include "TempFolder.h"
#include "uProject.h"

namespace fq {
namespace {

using platform::CivilDateTime;
using test::TempFolder;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Dates are doubles counting days, so one second is 1/86400 of a day; it serves as the tolerance
// when two dates are compared after Now() has moved on.
constexpr double kOneSecond = 1.0 / 86400.0;

// Two managers share one file in a fresh temporary folder: manager is filled and saved, and loaded
// reads what was written, so each round trip goes through real file bytes.
class ProjectFile : public testing::Test {
protected:
    // Runs before each test, so every test writes and reads Fennquill.xml inside its own temporary
    // folder.
    void SetUp() override { manager.FileName = folder / "Fennquill.xml"; }

    void WriteFile(const std::string& xml) { folder.WriteFile("Fennquill.xml", xml); }
    std::string SavedText() const { return folder.ReadFile("Fennquill.xml"); }
    // Saves a plan of one task and gives the text written.
    std::string SavedOneTaskPlan();
    // Loads the text into a fresh manager.
    TSFProjectManager& LoadText(const std::string& xml) {
        // The text is written as given, so tests can hand in files the program would never produce
        // itself.
        WriteFile(xml);
        // loaded is reused across calls within a test; the bad-file cases show that a load drops
        // the projects held before, so each call sees only what the file holds.
        loaded.FileName = manager.FileName;
        // Throws ProjectFileError on a bad file; LoadError relies on that to get the message.
        loaded.Load();
        return loaded;
    }
    // Gives the message of the ProjectFileError the text causes; when the text loads without error
    // the test fails here, and the empty string returned also fails the caller's substring check.
    std::string LoadError(const std::string& xml) {
        try {
            LoadText(xml);
        } catch (const ProjectFileError& error) {
            return error.what();
        }
        ADD_FAILURE() << "no error for " << xml;
        return {};
    }

    TempFolder folder;
    TSFProjectManager manager;
    TSFProjectManager loaded;
};

// Thin wrappers so tests can pass the manager or the project directly; both forward to the shared
// plan-building helpers.
TSFProject& AddProject(TSFProjectManager& manager, const std::string& id, const std::string& name) {
    return fq::test::AddProject(manager.Projects, id, name);
}

TSFTask& AddTask(TSFProject& project, const std::string& id, const std::string& parent) {
    return fq::test::AddTask(project, id, "", parent);
}

// Pins the exact bytes: CR LF line ends, two-space indentation, a fixed attribute order, empty
// lists as self-closing elements, and defaults the test never set, such as project Priority 3 and
// AssignedTo -1.
TEST_F(ProjectFile, WritesTheDocumentInItsExactShape) {
    TSFProject& project = AddProject(manager, "P1", "Website");
    project.StartDate = EncodeDateTime({2024, 1, 5, 9, 0, 0, 0});
    TSFTask& task = AddTask(project, "T1", "P1");
    task.TaskName = "Layout";
    task.Priority = 4;
    task.Progress = 5;
    task.StartDate = EncodeDateTime({2024, 1, 5, 10, 30, 0, 0});
    task.EndDate = EncodeDateTime({2024, 1, 6, 0, 0, 0, 0});
    TSFFolder& notes = task.Folders.Add();
    notes.ID = "F1";
    notes.Name = "Notes";
    notes.Path = "C:\\Work\\Notes";
    notes.TaskID = "T1";
    task.Files.push_back("C:\\Work\\plan.txt");

    manager.Save();

    // Dates are month/day/year, and a time of exactly midnight is left out: 2024-01-06 00:00
    // becomes "01/06/2024" while 09:00 stays "01/05/2024 09:00:00". The project's EndDate is the
    // task's end, 01/06/2024, though no project end was set.
    EXPECT_EQ(SavedText(),
              "<Projects>\r\n"
              "  <Project ID=\"P1\" ProjectName=\"Website\" Priority=\"3\" StartDate=\"01/05/2024 09:00:00\" "
              "EndDate=\"01/06/2024\" Description=\"\">\r\n"
              "    <Tasks>\r\n"
              "      <Task ID=\"T1\" TaskName=\"Layout\" ProjectID=\"\" Priority=\"4\" Progress=\"5\" "
              "StartDate=\"01/05/2024 10:30:00\" EndDate=\"01/06/2024\" Description=\"\" AssignedTo=\"-1\" "
              "ParentID=\"P1\">\r\n"
              "        <Folders>\r\n"
              "          <Folder ID=\"F1\" Name=\"Notes\" Path=\"C:\\Work\\Notes\" TaskID=\"T1\" ParentID=\"\">\r\n"
              "            <Files />\r\n"
              "          </Folder>\r\n"
              "        </Folders>\r\n"
              "        <Files>\r\n"
              "          <File FileName=\"C:\\Work\\plan.txt\" />\r\n"
              "        </Files>\r\n"
              "      </Task>\r\n"
              "    </Tasks>\r\n"
              "  </Project>\r\n"
              "</Projects>\r\n");
}

// The baseline plan has one project and one task whose ParentID is the project, with no folders,
// files or rule, so it holds exactly one ParentID="P1" for WithTaskAttributes to match.
std::string ProjectFile::SavedOneTaskPlan() {
    TSFTask& task = AddTask(AddProject(manager, "P1", "Website"), "T1", "P1");
    task.TaskName = "Layout";
    task.StartDate = EncodeDateTime({2024, 1, 5, 10, 30, 0, 0});
    task.EndDate = EncodeDateTime({2024, 1, 6, 0, 0, 0, 0});
    manager.Save();
    return SavedText();
}

// The plan's text with attributes put after the task's ParentID.
std::string WithTaskAttributes(const std::string& text, const std::string& attributes) {
    // regex_replace changes every match, but in the baseline plan only the task carries
    // ParentID="P1"; Save writes the recurrence attributes right after ParentID, so inserting them
    // here gives the text Save itself would write.
    return std::regex_replace(text, std::regex("ParentID=\"P1\""), "ParentID=\"P1\" " + attributes);
}

// With no rule set, Save writes no Recurrence attribute at all, so loading and saving again
// changes no byte.
TEST_F(ProjectFile, APlanWithoutRepeatingTasksIsSavedByteForByteAsItWasRead) {
    const std::string text = SavedOneTaskPlan();
    EXPECT_THAT(text, Not(HasSubstr("Recurrence")));
    LoadText(text).Save();
    EXPECT_EQ(SavedText(), text);
}

// The rule is kept as text, and RecurrenceCatchUp="1" reads as true and is written back as "1", so
// the re-saved text equals the input.
TEST_F(ProjectFile, ARepeatingTaskHasItsRuleAndCatchingUpAfterItsParent) {
    const std::string repeating = WithTaskAttributes(
        SavedOneTaskPlan(), "Recurrence=\"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;COUNT=5\" RecurrenceCatchUp=\"1\"");
    const TSFTask& task = LoadText(repeating).Projects.Items(0).Tasks.Items(0);
    EXPECT_EQ(task.Recurrence, "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;COUNT=5");
    EXPECT_TRUE(task.RecurrenceCatchUp);
    loaded.Save();
    EXPECT_EQ(SavedText(), repeating);
}

// The reader decodes &lt; and &gt; into "<no>" and keeps the rule even though FREQ=WHENEVER means
// nothing. On saving, '<' is escaped again but '>' is written plainly, so the bytes differ from
// the input while the rule survives.
TEST_F(ProjectFile, ARuleNotUnderstoodIsKeptAsWritten) {
    const std::string unreadable =
        WithTaskAttributes(SavedOneTaskPlan(), "Recurrence=\"FREQ=WHENEVER;&lt;no&gt;\"");
    const TSFTask& task = LoadText(unreadable).Projects.Items(0).Tasks.Items(0);
    EXPECT_EQ(task.Recurrence, "FREQ=WHENEVER;<no>");
    loaded.Save();
    EXPECT_THAT(SavedText(), HasSubstr(" Recurrence=\"FREQ=WHENEVER;&lt;no>\">"));
}

TEST_F(ProjectFile, CatchingUpIsAnyNumberButZeroBesideARule) {
    const std::string text = SavedOneTaskPlan();
    // Each call loads a fresh copy of the text with a rule and the given flag, and returns only
    // the flag.
    const auto catchUp = [&](const std::string& value) {
        return LoadText(WithTaskAttributes(text, "Recurrence=\"FREQ=DAILY\" RecurrenceCatchUp=\"" + value + "\""))
            .Projects.Items(0)
            .Tasks.Items(0)
            .RecurrenceCatchUp;
    };
    EXPECT_TRUE(catchUp("1"));
    // Any non-zero integer counts as true, negative ones included.
    EXPECT_TRUE(catchUp("-7"));
    EXPECT_FALSE(catchUp("0"));
    // A value that is not an integer is a load error, whose message names the value, the attribute
    // and the element.
    EXPECT_THAT(LoadError(WithTaskAttributes(text, "Recurrence=\"FREQ=DAILY\" RecurrenceCatchUp=\"yes\"")),
                HasSubstr("'yes' is not a valid integer value (attribute RecurrenceCatchUp of a Task element)"));
    // Without a Recurrence attribute the flag reads as false, even when written as "1".
    EXPECT_FALSE(LoadText(WithTaskAttributes(text, "RecurrenceCatchUp=\"1\"")).Projects.Items(0).Tasks.Items(0).RecurrenceCatchUp);
}

// A plan with no projects is the document element alone, still ended by CR LF.
TEST_F(ProjectFile, AnEmptyPlanIsTheEmptyProjectsElement) {
    manager.Save();
    EXPECT_EQ(SavedText(), "<Projects />\r\n");
}

// A missing file is not an error: Load returns, the project added before is kept and no file is
// created.
TEST_F(ProjectFile, AMissingFileLeavesThePlanAsItWas) {
    manager.AddProject("kept");
    manager.Load();
    ASSERT_EQ(manager.Projects.Count(), 1);
    EXPECT_EQ(manager.Projects.Items(0).ProjectName, "kept");
    EXPECT_FALSE(std::filesystem::exists(manager.FileName));
}

// Dates are written to the second.
double ToTheSecond(double value) {
    CivilDateTime civil = DecodeDateTime(value).value();
    civil.millisecond = 0;
    return EncodeDateTime(civil);
}

// Compares every folder field, including the file list in order.
void ExpectSameFolder(const TSFFolder& a, const TSFFolder& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Path, b.Path);
    EXPECT_EQ(a.TaskID, b.TaskID);
    EXPECT_EQ(a.ParentID, b.ParentID);
    EXPECT_EQ(a.Files, b.Files);
}

// The reminder is compared to the second like the other dates. ASSERT_EQ on the folder count
// returns only from this helper, which keeps the loop below from indexing past the shorter list.
void ExpectSameTask(const TSFTask& a, const TSFTask& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.TaskName, b.TaskName);
    EXPECT_EQ(a.ProjectID, b.ProjectID);
    EXPECT_EQ(a.Priority, b.Priority);
    EXPECT_EQ(a.Progress, b.Progress);
    EXPECT_EQ(ToTheSecond(a.StartDate), ToTheSecond(b.StartDate));
    EXPECT_EQ(ToTheSecond(a.EndDate), ToTheSecond(b.EndDate));
    EXPECT_EQ(ToTheSecond(a.Reminder), ToTheSecond(b.Reminder));
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.ParentID, b.ParentID);
    EXPECT_EQ(a.Files, b.Files);
    EXPECT_EQ(a.Recurrence, b.Recurrence);
    EXPECT_EQ(a.RecurrenceCatchUp, b.RecurrenceCatchUp);
    ASSERT_EQ(a.Folders.Count(), b.Folders.Count());
    for (int i = 0; i < a.Folders.Count(); ++i) ExpectSameFolder(a.Folders.Items(i), b.Folders.Items(i));
}

// Projects and tasks are matched by position, so the model's order must survive the file. The
// project EndDate is not compared because it is computed from the tasks, not read.
void ExpectSamePlan(const TSFProjectManager& a, const TSFProjectManager& b) {
    ASSERT_EQ(a.Projects.Count(), b.Projects.Count());
    for (int p = 0; p < a.Projects.Count(); ++p) {
        const TSFProject& x = a.Projects.Items(p);
        const TSFProject& y = b.Projects.Items(p);
        EXPECT_EQ(x.ID, y.ID);
        EXPECT_EQ(x.ProjectName, y.ProjectName);
        EXPECT_EQ(x.Priority, y.Priority);
        EXPECT_EQ(ToTheSecond(x.StartDate), ToTheSecond(y.StartDate));
        EXPECT_EQ(x.Description, y.Description);
        ASSERT_EQ(x.Tasks.Count(), y.Tasks.Count());
        for (int t = 0; t < x.Tasks.Count(); ++t) ExpectSameTask(x.Tasks.Items(t), y.Tasks.Items(t));
    }
}

// Exercises markup characters, quotes, tabs and non-ASCII names, dates from 1066 to 9999, an end
// before its start, out-of-range numbers, duplicate and empty file names, a rule that is not a
// rule, and a project with empty ID and name.
TEST_F(ProjectFile, APlanWithEveryFieldSetReadsBackTheSame) {
    const std::string awkward = "<&\"'> \t tab";
    TSFProject& first = AddProject(manager, NewIdentifier(), "Späte Überraschung 日本 " + awkward);
    first.Priority = 5;
    first.Description = "line one\r\nline two\nline three\r\n\r\n";
    first.StartDate = EncodeDateTime({1850, 3, 15, 8, 5, 9, 0});
    TSFTask& parent = AddTask(first, NewIdentifier(), first.ID);
    parent.TaskName = awkward;
    parent.ProjectID = "carried";
    parent.Priority = 9;    // out of range values are carried as they are
    parent.Progress = -20;
    parent.StartDate = EncodeDateTime({1066, 10, 14, 9, 30, 0, 0});
    parent.EndDate = EncodeDateTime({9999, 12, 31, 23, 59, 59, 0});
    parent.Description = "\tindented\r\nCR LF\nLF only\n\n";
    parent.Reminder = EncodeDateTime({9999, 12, 30, 23, 59, 59, 0});
    TSFFolder& attached = parent.Folders.Add();
    attached.Initialize();
    attached.Name = "Ordner \"x\"";
    attached.Path = "/home/ann/Ordner \"x\" & <y>";
    attached.TaskID = parent.ID;
    attached.ParentID = "folder parent";
    // An empty file name stays an entry, both in a folder's list and in the task's.
    attached.Files = {"/a/b.txt", ""};
    parent.Files = {"/home/ann/plan ü.txt", "/home/ann/plan ü.txt", ""};
    parent.Recurrence = "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;COUNT=5";
    parent.RecurrenceCatchUp = true;
    TSFTask& child = AddTask(first, NewIdentifier(), parent.ID);
    child.StartDate = EncodeDateTime({2069, 1, 1, 0, 0, 0, 0});
    // The child ends a century before it starts; the reader does not check dates against each
    // other, so both come back as written.
    child.EndDate = EncodeDateTime({1968, 12, 31, 12, 0, 0, 0});
    child.Recurrence = "not a rule: " + awkward;
    // An ID attribute that is present but empty reads back as empty, unlike a missing ID, which
    // gets a fresh identifier on load.
    TSFProject& empty = AddProject(manager, "", "");  // empty texts everywhere
    empty.StartDate = EncodeDateTime({2024, 1, 5, 0, 0, 0, 0});

    manager.Save();
    loaded.FileName = manager.FileName;
    loaded.Load();

    ExpectSamePlan(manager, loaded);
}

// Line breaks and tabs in attribute values are written as character references. Written raw, an
// XML reader would normalize them to spaces and the description would not read back.
TEST_F(ProjectFile, LineBreaksAndTabsInTextsAreCharacterReferences) {
    TSFProject& project = AddProject(manager, "P", "name");
    project.Description = "a\r\nb\nc\td";
    manager.Save();
    const std::string text = SavedText();
    EXPECT_THAT(text, HasSubstr("Description=\"a&#13;&#10;b&#10;c&#09;d\""));
    // Checks that every '\n' in the file has '\r' before it; i is never 0 because the text starts
    // with "<Projects".
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        ASSERT_EQ(text[i - 1], '\r') << "every line ends with CR LF";
}

// 12:34:56.789 is saved as "06/01/2024 12:34:56", so the reloaded date equals the value with zero
// milliseconds exactly, not merely closely.
TEST_F(ProjectFile, MillisecondsAreDroppedAndTheDateReadsBackToTheSecond) {
    AddTask(AddProject(manager, "P", "p"), "T", "P").StartDate = EncodeDateTime({2024, 6, 1, 12, 34, 56, 789});
    manager.Save();
    loaded.FileName = manager.FileName;
    loaded.Load();
    EXPECT_EQ(loaded.Projects.Items(0).Tasks.Items(0).StartDate, EncodeDateTime({2024, 6, 1, 12, 34, 56, 0}));
}

// The UTF-8 byte order mark and the declaration are skipped, and "Ä" reads back as the same UTF-8
// bytes.
TEST_F(ProjectFile, ADeclarationAndAByteOrderMarkAreAccepted) {
    const auto& plan = LoadText("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<Projects><Project ID=\"P\" ProjectName=\"Ä\"/></Projects>");
    ASSERT_EQ(plan.Projects.Count(), 1);
    EXPECT_EQ(plan.Projects.Items(0).ProjectName, "Ä");
}

TEST_F(ProjectFile, EveryChildOfTheDocumentElementIsAProjectWhateverItsName) {
    // Taken before loading, so the defaulted start dates can be checked to be no earlier than the
    // load.
    const double before = Now();
    const auto& plan = LoadText(
        "<Plan>\n"
        "  <Project ID=\"P1\" ProjectName=\"one\" Priority=\"2\"/>\n"
        "  <!-- a comment -->\n"
        "  <Other ID=\"ignored\" ProjectName=\"ignored\"/>\n"
        "  <Project ProjectName=\"no id\"/>\n"
        "</Plan>");
    // Four children count: the comment and the Other element become projects too, with all
    // defaults; Other's ID and ProjectName attributes are not taken.
    ASSERT_EQ(plan.Projects.Count(), 4);
    EXPECT_EQ(plan.Projects.Items(0).ID, "P1");
    EXPECT_EQ(plan.Projects.Items(0).Priority, 2);
    for (int i : {1, 2}) {
        const TSFProject& extra = plan.Projects.Items(i);
        EXPECT_EQ(extra.ProjectName, "");
        // Defaults for such a project: Priority 3, no tasks, a fresh 32-character ID and a start
        // date of the load time.
        EXPECT_EQ(extra.Priority, 3);
        EXPECT_EQ(extra.Tasks.Count(), 0);
        EXPECT_EQ(extra.ID.size(), 32u) << "a fresh identifier";
        EXPECT_GE(extra.StartDate, before);
    }
    // A Project without ID keeps its name and gets a fresh identifier.
    EXPECT_EQ(plan.Projects.Items(3).ProjectName, "no id");
    EXPECT_EQ(plan.Projects.Items(3).ID.size(), 32u);
}

// Project A's first child is not Tasks, so its tasks are skipped. In B, Note is skipped among the
// tasks and a second Tasks element is ignored, which leaves T1 and T2.
TEST_F(ProjectFile, TasksAreReadOnlyFromAFirstChildNamedTasks) {
    const auto& plan = LoadText(
        "<Projects>"
        "<Project ID=\"A\"><Other/><Tasks><Task ID=\"lost\"/></Tasks></Project>"
        "<Project ID=\"B\"><Tasks><Task ID=\"T1\"/><Note/><Task ID=\"T2\"/></Tasks><Tasks><Task ID=\"lost\"/></Tasks></Project>"
        "</Projects>");
    EXPECT_EQ(plan.Projects.Items(0).Tasks.Count(), 0);
    ASSERT_EQ(plan.Projects.Items(1).Tasks.Count(), 2);
    EXPECT_EQ(plan.Projects.Items(1).Tasks.Items(1).ID, "T2");
}

// The first task lists files before folders, has a File without FileName, and has a folder whose
// TaskID names another task; all of these are kept as written.
TEST_F(ProjectFile, FoldersAndFilesAreFoundByPosition) {
    const auto& plan = LoadText(
        "<Projects><Project><Tasks>"
        "<Task ID=\"filesFirst\"><Files><File FileName=\"/f\"/><File/></Files>"
        "<Folders><Folder ID=\"F\" Path=\"/d\" TaskID=\"other task\"/></Folders></Task>"
        "<Task ID=\"anyNames\"><X><Folder Path=\"/x\"/><File FileName=\"/no\"/></X><Y><File FileName=\"/y\"/></Y></Task>"
        "<Task ID=\"none\"/>"
        "</Tasks></Project></Projects>");
    const TSFTaskCollection& tasks = plan.Projects.Items(0).Tasks;
    ASSERT_EQ(tasks.Count(), 3);
    EXPECT_THAT(tasks.Items(0).Files, ElementsAre("/f", ""));
    ASSERT_EQ(tasks.Items(0).Folders.Count(), 1);
    EXPECT_EQ(tasks.Items(0).Folders.Items(0).Path, "/d");
    EXPECT_EQ(tasks.Items(0).Folders.Items(0).TaskID, "other task");
    // not named Folders: the second child holds the folders, and also the files
    ASSERT_EQ(tasks.Items(1).Folders.Count(), 0);
    // Only the file under Y is read; the Folder and File under X give nothing.
    EXPECT_THAT(tasks.Items(1).Files, ElementsAre("/y"));
    // A task without child elements has empty lists and is no error, unlike a task with a single
    // list, as the bad-file cases show.
    EXPECT_EQ(tasks.Items(2).Folders.Count(), 0);
    EXPECT_THAT(tasks.Items(2).Files, IsEmpty());
}

// The fresh ID does not update the folder's TaskID, which stays "OLD"; the folder, written without
// ID, gets its own fresh one.
TEST_F(ProjectFile, ATaskWithoutIdentifierGetsAFreshOneAndItsFoldersKeepTheirs) {
    const auto& plan = LoadText(
        "<Projects><Project><Tasks><Task TaskName=\"t\"><Folders><Folder TaskID=\"OLD\"/></Folders><Files/></Task>"
        "</Tasks></Project></Projects>");
    const TSFTask& task = plan.Projects.Items(0).Tasks.Items(0);
    EXPECT_EQ(task.ID.size(), 32u);
    EXPECT_EQ(task.Folders.Items(0).TaskID, "OLD");
    EXPECT_EQ(task.Folders.Items(0).ID.size(), 32u);
}

// A hand-edited file may hold a task's attributes in any order, among others
// the program does not know, and more of them than it writes itself.
TEST_F(ProjectFile, ATasksAttributesAreReadInAnyOrderAmongOthers) {
    // Uses zero, three and twelve unknown attributes; with twelve the element carries 21, and the
    // known ones come in reverse of the order Save writes.
    for (const int unknown : {0, 3, 12}) {
        std::string others;
        for (int i = 0; i < unknown; ++i) others += " X" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        const auto& plan = LoadText("<Projects><Project><Tasks><Task RecurrenceCatchUp=\"1\" Recurrence=\"FREQ=DAILY\"" + others +
                                    " ParentID=\"P\" Description=\"d\" Progress=\"4\" Priority=\"2\" ProjectID=\"J\""
                                    " TaskName=\"t\" ID=\"T\"/></Tasks></Project></Projects>");
        const TSFTask& task = plan.Projects.Items(0).Tasks.Items(0);
        // Adds the count of unknown attributes to any failure below, so it shows which case
        // failed.
        SCOPED_TRACE(unknown);
        EXPECT_EQ(task.ID, "T");
        EXPECT_EQ(task.TaskName, "t");
        EXPECT_EQ(task.ProjectID, "J");
        EXPECT_EQ(task.Priority, 2);
        EXPECT_EQ(task.Progress, 4);
        EXPECT_EQ(task.Description, "d");
        EXPECT_EQ(task.ParentID, "P");
        EXPECT_EQ(task.Recurrence, "FREQ=DAILY");
        EXPECT_TRUE(task.RecurrenceCatchUp);
    }
}

// Priority and Progress take any integer; nothing clamps -4, 9 or 20.
TEST_F(ProjectFile, OutOfRangeNumbersAreReadAsTheyAre) {
    const auto& plan = LoadText(
        "<Projects><Project Priority=\"-4\"><Tasks><Task Priority=\"9\" Progress=\"20\"/></Tasks></Project></Projects>");
    EXPECT_EQ(plan.Projects.Items(0).Priority, -4);
    EXPECT_EQ(plan.Projects.Items(0).Tasks.Items(0).Priority, 9);
    EXPECT_EQ(plan.Projects.Items(0).Tasks.Items(0).Progress, 20);
}

TEST_F(ProjectFile, AnUnreadableDateResetsBothDatesOfTheTask) {
    const double before = Now();
    const auto& plan = LoadText(
        "<Projects><Project StartDate=\"soon\"><Tasks>"
        "<Task StartDate=\"01/05/2024 10:00:00\" EndDate=\"later\"/>"
        "<Task StartDate=\"never\" EndDate=\"01/06/2024\"/>"
        "<Task StartDate=\"01/05/2024\" EndDate=\"01/04/2024 12:00:00\"/>"
        "</Tasks></Project></Projects>");
    const TSFProject& project = plan.Projects.Items(0);
    // The unreadable project start "soon" becomes the load time.
    EXPECT_GE(project.StartDate, before);
    // Tasks 0 and 1 each have one unreadable date, yet both of their dates are reset: the start to
    // the load time and the end to one day later.
    for (int i : {0, 1}) {
        const TSFTask& task = project.Tasks.Items(i);
        EXPECT_GE(task.StartDate, before) << i;
        EXPECT_LE(task.StartDate, Now()) << i;
        EXPECT_NEAR(task.EndDate - task.StartDate, 1.0, kOneSecond) << i;
    }
    // Dates count days, with the time as a fraction: 01/05/2024 is 45296.0, and 01/04/2024
    // 12:00:00 is half a day earlier, 45295.5. It is kept although it ends before the start.
    EXPECT_EQ(project.Tasks.Items(2).StartDate, 45296.0) << "readable dates are not checked against each other";
    EXPECT_EQ(project.Tasks.Items(2).EndDate, 45295.5);
}

// A reminder of 0 means none, and Save then writes no Reminder attribute; a set reminder goes
// between EndDate and Description.
TEST_F(ProjectFile, AReminderIsWrittenAfterTheEndOnlyWhenSet) {
    TSFProject& project = AddProject(manager, "P1", "Website");
    TSFTask& reminded = AddTask(project, "T1", "P1");
    reminded.EndDate = EncodeDateTime({2024, 1, 6, 0, 0, 0, 0});
    reminded.Reminder = EncodeDateTime({2024, 1, 5, 17, 0, 0, 0});
    TSFTask& plain = AddTask(project, "T2", "P1");
    plain.EndDate = EncodeDateTime({2024, 1, 6, 0, 0, 0, 0});

    manager.Save();

    const std::string text = SavedText();
    EXPECT_THAT(text, HasSubstr("<Task ID=\"T1\" TaskName=\"\" ProjectID=\"\" Priority=\"3\" Progress=\"0\" "));
    EXPECT_THAT(text, HasSubstr("EndDate=\"01/06/2024\" Reminder=\"01/05/2024 17:00:00\" Description=\"\""));
    // find and rfind agree only when the word occurs once, so only T1 carries it.
    EXPECT_EQ(text.find("Reminder"), text.rfind("Reminder")) << "only the task with a reminder has the attribute";
    loaded.FileName = manager.FileName;
    loaded.Load();
    EXPECT_EQ(loaded.Projects.Items(0).Tasks.Items(0).Reminder, reminded.Reminder);
    EXPECT_EQ(loaded.Projects.Items(0).Tasks.Items(1).Reminder, 0);
}

// A file as the program writes it, with and without reminders: loaded and
// saved again, the very same bytes.
class SavedAgain : public ProjectFile, public testing::WithParamInterface<const char*> {};

// The parameter is spliced in after EndDate, where Save places a reminder; with an empty parameter
// the task has none.
TEST_P(SavedAgain, GivesTheSameBytes) {
    const std::string text = std::string(
        "<Projects>\r\n"
        "  <Project ID=\"P1\" ProjectName=\"Website\" Priority=\"3\" StartDate=\"01/05/2024 09:00:00\" "
        "EndDate=\"01/06/2024\" Description=\"\">\r\n"
        "    <Tasks>\r\n"
        "      <Task ID=\"T1\" TaskName=\"Layout\" ProjectID=\"\" Priority=\"4\" Progress=\"5\" "
        "StartDate=\"01/05/2024 10:30:00\" EndDate=\"01/06/2024\"") + GetParam() + " Description=\"\" AssignedTo=\"-1\" "
        "ParentID=\"P1\">\r\n"
        "        <Folders />\r\n"
        "        <Files />\r\n"
        "      </Task>\r\n"
        "    </Tasks>\r\n"
        "  </Project>\r\n"
        "</Projects>\r\n";
    // The Folders and Files lists are empty and self-closing, so the reader must accept that form
    // and the writer must reproduce it.
    LoadText(text);
    loaded.Save();
    EXPECT_EQ(SavedText(), text);
}

// The last value is the latest time a four-digit year allows.
INSTANTIATE_TEST_SUITE_P(Reminders, SavedAgain,
                         testing::Values("", " Reminder=\"01/05/2024 17:00:00\"", " Reminder=\"12/31/9999 23:59:59\""));

TEST_F(ProjectFile, AnUnreadableReminderIsNoneAndSaysSo) {
    const std::string text =
        "<Projects><Project><Tasks>"
        "<Task ID=\"A\" TaskName=\"a\" Reminder=\"tomorrow\"/>"
        "<Task ID=\"B\" TaskName=\"b\" Reminder=\"\"/>"
        "<Task ID=\"C\" TaskName=\"c\" Reminder=\"01/05/2024 17:00:00\"/>"
        "</Tasks></Project></Projects>";
    WriteFile(text);
    // Calls the reader directly, with a callback that supplies the file's bytes, to see the notes
    // it collects beside the projects.
    TSFProjectCollection projects;
    ProjectFileNotes notes;
    // The callback ignores the progress argument and reads the file following links, with no size
    // limit.
    ReadProjectFile([&](const platform::ReadProgress&) { return platform::ReadFileBytes(manager.FileName, {platform::Links::Follow, platform::kNoSizeLimit}); },
                    manager.FileName, projects, notes);

    const TSFProject& project = projects.Items(0);
    // An unreadable reminder becomes 0, meaning none, and is reported in datesReset with the
    // task's name, its ID and the text.
    EXPECT_EQ(project.Tasks.Items(0).Reminder, 0);
    EXPECT_EQ(project.Tasks.Items(1).Reminder, 0) << "an empty reminder is none, without a word";
    EXPECT_EQ(project.Tasks.Items(2).Reminder, EncodeDateTime({2024, 1, 5, 17, 0, 0, 0}));
    // There is only one note, because the empty reminder of B adds none.
    EXPECT_THAT(notes.datesReset, ElementsAre("The reminder of task \"a\" (A) could not be read (\"tomorrow\"); it is removed."));
}

// The EndDate attribute 12/31/2030 is ignored; ProjectEndDate comes from the tasks, here the
// single task's end, 2024-03-01.
TEST_F(ProjectFile, TheProjectEndDateIsNotReadButComputed) {
    const auto& plan = LoadText(
        "<Projects><Project StartDate=\"01/01/2024\" EndDate=\"12/31/2030\"><Tasks>"
        "<Task StartDate=\"01/01/2024\" EndDate=\"03/01/2024\"/></Tasks></Project></Projects>");
    EXPECT_EQ(plan.Projects.Items(0).ProjectEndDate(), EncodeDateTime({2024, 3, 1, 0, 0, 0, 0}));
}

// A folder's files are gathered from File elements directly under it and from inside a nested
// Files element, in document order; Other is skipped.
TEST_F(ProjectFile, AFolderKeepsItsOwnFileListWhereverTheFileHasIt) {
    const auto& plan = LoadText(
        "<Projects><Project><Tasks><Task><Folders>"
        "<Folder Path=\"/d\"><File FileName=\"/direct\"/><Files><File FileName=\"/nested\"/></Files><Other/></Folder>"
        "</Folders><Files/></Task></Tasks></Project></Projects>");
    EXPECT_THAT(plan.Projects.Items(0).Tasks.Items(0).Folders.Items(0).Files, ElementsAre("/direct", "/nested"));
}

// Loading must not write back: the file's text and its modification time stay as they were.
TEST_F(ProjectFile, LoadingLeavesTheFileAsItWas) {
    const std::string xml = "<Projects><Project><Tasks><Task Progress=\"3\"><Folders><Folder Path=\"" +
                            folder.MakeFolder("marked") + "\"/></Folders><Files/></Task></Tasks></Project></Projects>";
    WriteFile(xml);
    const auto before = std::filesystem::last_write_time(manager.FileName);
    manager.Load();
    EXPECT_EQ(SavedText(), xml);
    EXPECT_EQ(std::filesystem::last_write_time(manager.FileName), before);
}

// One malformed file: name becomes the test name, messageParts are substrings the error must
// contain, and projectsLeft is the project count after the failed load.
struct BadFileCase {
    const char* name;
    const char* xml;
    std::vector<const char*> messageParts;
    int projectsLeft;
};

class BadFile : public ProjectFile, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFile, IsAnErrorSayingWhatAndWhere) {
    const BadFileCase& c = GetParam();
    // Every failing load drops the project added here, so the count left is only what was read
    // from the file before the error.
    manager.AddProject("replaced by loading");
    WriteFile(c.xml);
    try {
        manager.Load();
        FAIL() << "no error";
    } catch (const ProjectFileError& error) {
        // Every message names the file.
        EXPECT_THAT(error.what(), HasSubstr(manager.FileName));
        for (const char* part : c.messageParts) EXPECT_THAT(error.what(), HasSubstr(part));
    }
    EXPECT_EQ(manager.Projects.Count(), c.projectsLeft);
    EXPECT_EQ(SavedText(), c.xml) << "loading never changes the file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFile,
    testing::Values(
        BadFileCase{"NotWellFormed", "<Projects>\n  <Project>\n</Projects>\n", {"line 3", "column"}, 0},
        BadFileCase{"Empty", "", {"No document element"}, 0},
        BadFileCase{"TextOnly", "just text", {"No document element"}, 0},
        BadFileCase{"TaskPriority",
                    "<Projects>\r\n  <Project ID=\"A\"/>\r\n  <Project ID=\"B\">\r\n    <Tasks>\r\n"
                    "      <Task ID=\"T\" Priority=\"high\"/>\r\n    </Tasks>\r\n  </Project>\r\n</Projects>\r\n",
                    {"line 5", "'high' is not a valid integer value", "Priority", "Task"},
                    2},
        BadFileCase{"TaskProgress", "<Projects><Project><Tasks><Task Progress=\"50%\"/></Tasks></Project></Projects>",
                    {"line 1", "'50%' is not a valid integer value", "Progress"},
                    1},
        BadFileCase{"ProjectPriority", "<Projects>\n<Project Priority=\"\"/>\n</Projects>",
                    {"line 2", "'' is not a valid integer value", "Project"},
                    1},
        BadFileCase{"TaskWithOnlyFolders",
                    "<Projects>\n<Project/>\n<Project><Tasks>\n<Task><Folders/></Task>\n</Tasks></Project>\n</Projects>",
                    {"line 4", "Task"},
                    2},
        BadFileCase{"TaskWithOnlyFiles", "<Projects><Project><Tasks><Task><Files/></Task></Tasks></Project></Projects>",
                    {"Task"},
                    1}),
    [](const testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

// A folder in place of the file cannot be read. Unlike a missing file, this is an error, and the
// projects held before are cleared.
TEST_F(ProjectFile, AFileThatCannotBeReadIsAnErrorNamingIt) {
    std::filesystem::create_directory(manager.FileName);
    manager.AddProject("cleared");
    try {
        manager.Load();
        FAIL() << "no error";
    } catch (const ProjectFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr(manager.FileName));
    }
    EXPECT_EQ(manager.Projects.Count(), 0);
}

// 200000 nested elements sit under one non-Project child; Deep counts as the second project.
TEST_F(ProjectFile, DeeplyNestedElementsLoadWithoutExhaustingTheStack) {
    constexpr int kDepth = 200000;
    std::string xml = "<Projects><Project ID=\"P\"/><Deep>";
    for (int i = 0; i < kDepth; ++i) xml += "<x>";
    for (int i = 0; i < kDepth; ++i) xml += "</x>";
    xml += "</Deep></Projects>";
    const auto& plan = LoadText(xml);
    ASSERT_EQ(plan.Projects.Count(), 2);
    EXPECT_EQ(plan.Projects.Items(0).ID, "P");
}

// Uses 30000 tasks, each with a 200-character description, one folder and one file.
TEST_F(ProjectFile, APlanOfManyMegabytesRoundTrips) {
    TSFProject& project = AddProject(manager, "P", "big");
    for (int i = 0; i < 30000; ++i) {
        TSFTask& task = AddTask(project, NewIdentifier(), "P");
        task.TaskName = "Task " + std::to_string(i);
        task.Description = std::string(200, 'd');
        TSFFolder& attached = task.Folders.Add();
        attached.Initialize();
        attached.Path = "/work/folder" + std::to_string(i);
        task.Files.push_back("/work/file" + std::to_string(i) + ".txt");
    }
    manager.Save();
    // 10u << 20 is 10 MiB, 10,485,760 bytes; the file must be larger than that.
    ASSERT_GT(std::filesystem::file_size(manager.FileName), 10u << 20);
    loaded.FileName = manager.FileName;
    loaded.Load();
    ExpectSamePlan(manager, loaded);
}

TEST_F(ProjectFile, AFailedSaveRaisesTheErrorAndKeepsTheOldFile) {
    AddProject(manager, "P", "new");
    // The file on disk holds OLD while the model holds new, so any write to the file would show.
    WriteFile("<Projects><Project ID=\"OLD\"/></Projects>");

    const std::string original = manager.FileName;
    // A missing parent folder makes the save fail with std::runtime_error.
    manager.FileName = folder / "missing/Fennquill.xml";
    EXPECT_THROW(manager.Save(), std::runtime_error);

    // The path now names an existing folder with a file inside; saving over it must fail and leave
    // that file in place.
    manager.FileName = folder.MakeFolder("taken");
    folder.WriteFile("taken/inside", "");
    EXPECT_THROW(manager.Save(), std::runtime_error);
    EXPECT_TRUE(std::filesystem::exists(folder / "taken/inside"));

    // Neither failure touched the real plan file or the model.
    EXPECT_EQ(folder.ReadFile("Fennquill.xml"), "<Projects><Project ID=\"OLD\"/></Projects>");
    EXPECT_EQ(manager.Projects.Items(0).ProjectName, "new") << "the model is unchanged";
    manager.FileName = original;
    // With the path restored, the same model saves normally.
    manager.Save();
    EXPECT_THAT(SavedText(), HasSubstr("ProjectName=\"new\""));
}

}  // namespace
}  // namespace fq
