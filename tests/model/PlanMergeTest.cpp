// Merging what another copy saved into this copy's plan: every case starts
// from one plan as both copies read it, changes our copy and theirs, and
// compares the merged plan with what must come of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DateTime.h"
#include "PlanMerge.h"
#include "uProject.h"

namespace fq {
namespace {

using Edit = std::function<void(TSFProjectCollection&)>;

// Times in March 2026 at the given day and hour, with minutes always zero.
TDateTime At(int day, int hour, int second = 0, int millisecond = 0) {
    return EncodeDateTime({2026, 3, day, hour, 0, second, millisecond});
}

// Fixed priority and start, so that every copy built from Base is field-for-field equal.
TSFProject& AddProject(TSFProjectCollection& plan, const std::string& id, const std::string& name) {
    TSFProject& project = plan.Add();
    project.ID = id;
    project.ProjectName = name;
    project.Priority = 3;
    project.StartDate = At(1, 9);
    return project;
}

// The task's ParentID is the project id, and its dates span day 2 to day 3.
TSFTask& AddTask(TSFProject& project, const std::string& id, const std::string& name) {
    TSFTask& task = project.Tasks.Add();
    task.ID = id;
    task.TaskName = name;
    task.ParentID = project.ID;
    task.Priority = 3;
    task.StartDate = At(2, 9);
    task.EndDate = At(3, 17);
    return task;
}

// The name is the text after the last '/'. With no '/', rfind gives npos, and npos + 1 wraps to 0,
// so the whole path becomes the name.
TSFFolder& AddFolder(TSFTask& task, const std::string& id, const std::string& path) {
    TSFFolder& folder = task.Folders.Add();
    folder.ID = id;
    folder.Path = path;
    folder.Name = path.substr(path.rfind('/') + 1);
    folder.TaskID = task.ID;
    return folder;
}

// Both copies read this plan.
TSFProjectCollection Base() {
    TSFProjectCollection plan;
    TSFProject& website = AddProject(plan, "P1", "Website");
    TSFTask& layout = AddTask(website, "T1", "Layout");
    AddFolder(layout, "F1", "/work/a");
    layout.Files = {"/work/x.txt"};
    AddTask(website, "T2", "Copy");
    TSFProject& home = AddProject(plan, "P2", "Home");
    AddTask(home, "T3", "Paint");
    return plan;
}

// Searches every project in turn and throws when the id is absent, so an edit naming a wrong id
// fails the case instead of touching nothing.
TSFTask& Task(TSFProjectCollection& plan, const std::string& id) {
    for (int p = 0; p < plan.Count(); ++p) {
        const int t = plan.Items(p).Tasks.IndexOfTask(id);
        if (t >= 0) return plan.Items(p).Tasks.Items(t);
    }
    throw std::runtime_error("no task " + id);
}

TSFProject& Project(TSFProjectCollection& plan, const std::string& id) {
    return plan.Items(plan.IndexOfProjectOrTask(id));
}

template <class Text>
std::string Join(const std::vector<Text>& texts) {
    std::string joined;
    for (const Text& text : texts) joined += (joined.empty() ? "" : " ") + text;
    return joined;
}

// One line per project and per task, with every field.
std::vector<std::string> Render(const TSFProjectCollection& plan) {
    std::vector<std::string> lines;
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFProject& project = plan.Items(p);
        lines.push_back(project.ID + " " + project.ProjectName + " priority " + std::to_string(project.Priority) +
                        " from " + DateTimeToText(project.StartDate) + " [" + project.Description + "]");
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            const TSFTask& task = project.Tasks.Items(t);
            std::vector<std::string> folders;
            for (int f = 0; f < task.Folders.Count(); ++f)
                folders.push_back(task.Folders.Items(f).ID + "=" + task.Folders.Items(f).Path);
            lines.push_back("  " + task.ID + " " + task.TaskName + " " + std::to_string(task.Priority) + "/" +
                            std::to_string(task.Progress) + " under " + task.ParentID + " " +
                            DateTimeToText(task.StartDate) + " - " + DateTimeToText(task.EndDate) + " [" +
                            task.Description + "] folders(" + Join(folders) + ") files(" + Join(task.Files) + ")" +
                            (task.Reminder != 0 ? " remind " + DateTimeToText(task.Reminder) : "") + " repeats(" +
                            task.Recurrence + (task.RecurrenceCatchUp ? ", catching up)" : ")"));
        }
    }
    return lines;
}

struct MergeCase {
    const char* name;
    Edit ours;
    Edit theirs;
    // Whether MergePlans must report that ours changed; the cases expect true exactly when
    // something of theirs was taken in.
    Edit expected;  // applied to the base plan, gives the merged plan
    bool changesOurs;
};

void PrintTo(const MergeCase& merge, std::ostream* out) { *out << merge.name; }

// The edit that leaves a plan as Base made it.
void Nothing(TSFProjectCollection&) {}

// Each case shows a rule. When both sides change a field, ours is kept. Their removal holds only
// for what we left untouched. Their additions come before ours.
const MergeCase kCases[] = {
    {"NothingChanged", Nothing, Nothing, Nothing, false},
    {"OnlyOursChanged", [](auto& plan) { Task(plan, "T1").Progress = 5; }, Nothing,
     [](auto& plan) { Task(plan, "T1").Progress = 5; }, false},
    {"DifferentFieldsOfOneTask", [](auto& plan) { Task(plan, "T1").Progress = 7; },
     [](auto& plan) { Task(plan, "T1").TaskName = "Renamed"; },
     [](auto& plan) {
         // Their name comes in, so ours changes and changesOurs is true.
         Task(plan, "T1").Progress = 7;
         Task(plan, "T1").TaskName = "Renamed";
     },
     true},
    {"OneFieldChangedOnBothSidesKeepsOurs", [](auto& plan) { Task(plan, "T1").TaskName = "Ours"; },
     [](auto& plan) { Task(plan, "T1").TaskName = "Theirs"; }, [](auto& plan) { Task(plan, "T1").TaskName = "Ours"; },
     false},
    {"RepeatingTakenFromThem", [](auto& plan) { Task(plan, "T1").Progress = 4; },
     [](auto& plan) {
         // They turned on repeating and catching up while we only changed progress.
         Task(plan, "T1").Recurrence = "FREQ=DAILY";
         Task(plan, "T1").RecurrenceCatchUp = true;
     },
     [](auto& plan) {
         Task(plan, "T1").Progress = 4;
         Task(plan, "T1").Recurrence = "FREQ=DAILY";
         Task(plan, "T1").RecurrenceCatchUp = true;
     },
     true},
    {"ARuleChangedOnBothSidesKeepsOurs", [](auto& plan) { Task(plan, "T1").Recurrence = "FREQ=WEEKLY"; },
     [](auto& plan) { Task(plan, "T1").Recurrence = "FREQ=MONTHLY"; },
     [](auto& plan) { Task(plan, "T1").Recurrence = "FREQ=WEEKLY"; }, false},
    {"ProjectFields", [](auto& plan) { Project(plan, "P1").Description = "ours"; },
     [](auto& plan) {
         // Their edits to P1's name and P2's priority join our P1 description.
         Project(plan, "P1").ProjectName = "Site";
         Project(plan, "P2").Priority = 5;
     },
     [](auto& plan) {
         Project(plan, "P1").Description = "ours";
         Project(plan, "P1").ProjectName = "Site";
         Project(plan, "P2").Priority = 5;
     },
     true},
    {"TasksAddedOnBothSidesKeepTheirPlaces", [](auto& plan) { AddTask(Project(plan, "P1"), "T4", "Ours"); },
     [](auto& plan) {
         // Their new task hangs under task T1 rather than under the project.
         TSFTask& added = AddTask(Project(plan, "P1"), "T5", "Theirs");
         added.ParentID = "T1";
     },
     [](auto& plan) {
         // In the merged plan their T5 comes before our T4.
         AddTask(Project(plan, "P1"), "T5", "Theirs").ParentID = "T1";
         AddTask(Project(plan, "P1"), "T4", "Ours");
     },
     true},
    {"OursAddedFirstStaysFirst",
     [](auto& plan) {
         // Add only appends, so every task is taken out, a new one is put at the front and all are
         // adopted back.
         TSFProject& project = Project(plan, "P1");
         auto tasks = project.Tasks.TakeAll();
         tasks.insert(tasks.begin(), PooledItem<TSFTask>::Make());
         project.Tasks.Adopt(std::move(tasks));
         TSFTask& first = project.Tasks.Items(0);
         first.ID = "T0";
         first.TaskName = "First";
     },
     [](auto& plan) { Task(plan, "T2").Progress = 1; },
     [](auto& plan) {
         // Our T0 stays first, and their progress on T2 is taken.
         TSFProject& project = Project(plan, "P1");
         auto tasks = project.Tasks.TakeAll();
         tasks.insert(tasks.begin(), PooledItem<TSFTask>::Make());
         project.Tasks.Adopt(std::move(tasks));
         TSFTask& first = project.Tasks.Items(0);
         first.ID = "T0";
         first.TaskName = "First";
         Task(plan, "T2").Progress = 1;
     },
     true},
    {"TheirRemovalOfAnUntouchedTaskHolds", Nothing, [](auto& plan) { Project(plan, "P1").Tasks.Delete(1); },
     [](auto& plan) { Project(plan, "P1").Tasks.Delete(1); }, true},
    {"TheirRemovalOfATaskWeChangedKeepsOurs", [](auto& plan) { Task(plan, "T2").Description = "kept"; },
     [](auto& plan) { Project(plan, "P1").Tasks.Delete(1); }, [](auto& plan) { Task(plan, "T2").Description = "kept"; },
     false},
    {"OurRemovalOfAnUntouchedTaskHolds", [](auto& plan) { Project(plan, "P2").Tasks.Delete(0); }, Nothing,
     [](auto& plan) { Project(plan, "P2").Tasks.Delete(0); }, false},
    {"OurRemovalOfATaskTheyChangedBringsTheirsBack", [](auto& plan) { Project(plan, "P2").Tasks.Delete(0); },
     [](auto& plan) { Task(plan, "T3").Progress = 9; }, [](auto& plan) { Task(plan, "T3").Progress = 9; }, true},
    {"TheirRemovalOfAProjectWeAddedATaskTo", [](auto& plan) { AddTask(Project(plan, "P2"), "T6", "New"); },
     [](auto& plan) { plan.Delete(1); }, [](auto& plan) { AddTask(Project(plan, "P2"), "T6", "New"); }, false},
    {"ProjectsAddedOnBothSides", [](auto& plan) { AddProject(plan, "P3", "Ours"); },
     [](auto& plan) { AddProject(plan, "P4", "Theirs"); },
     [](auto& plan) {
         // Their project P4 comes before our P3.
         AddProject(plan, "P4", "Theirs");
         AddProject(plan, "P3", "Ours");
     },
     true},
    {"FoldersAndFiles",
     [](auto& plan) {
         // We append a file and add folder F2.
         Task(plan, "T1").Files.push_back("/work/ours.txt");
         AddFolder(Task(plan, "T1"), "F2", "/work/ours");
     },
     [](auto& plan) {
         // They replace the file list and move folder F1.
         Task(plan, "T1").Files = {"/work/theirs.txt"};
         Task(plan, "T1").Folders.Items(0).Path = "/work/moved";
     },
     [](auto& plan) {
         // Their list comes first and our added file follows; F1 takes their path, and our F2 is
         // kept.
         Task(plan, "T1").Files = {"/work/theirs.txt", "/work/ours.txt"};
         Task(plan, "T1").Folders.Items(0).Path = "/work/moved";
         AddFolder(Task(plan, "T1"), "F2", "/work/ours");
     },
     true},
    {"ARepeatedFileIsMatchedByOccurrence", [](auto& plan) { Task(plan, "T1").Files.push_back("/work/x.txt"); },
     [](auto& plan) { Task(plan, "T1").Files.push_back("/work/y.txt"); },
     [](auto& plan) { Task(plan, "T1").Files = {"/work/x.txt", "/work/y.txt", "/work/x.txt"}; }, true},
    {"RepeatedIdentifiersAreMatchedByOccurrence",
     [](auto& plan) { AddTask(Project(plan, "P2"), "T3", "Second Paint"); },
     [](auto& plan) { AddTask(Project(plan, "P2"), "T3", "Second Paint").Progress = 4; },
     [](auto& plan) { AddTask(Project(plan, "P2"), "T3", "Second Paint"); }, false},
    {"RepeatedIdentifierChangedByThem", Nothing,
     [](auto& plan) { Project(plan, "P2").Tasks.Items(0).Progress = 6; },
     [](auto& plan) { Project(plan, "P2").Tasks.Items(0).Progress = 6; }, true},
    {"RemindersMergeAsEveryOtherField",
     [](auto& plan) {
         // T3's reminder changes on both sides, T1's only in ours.
         Task(plan, "T1").Reminder = At(3, 16);
         Task(plan, "T3").Reminder = At(4, 9);
     },
     [](auto& plan) {
         // T2's reminder changes only in theirs.
         Task(plan, "T2").Reminder = At(3, 8);
         Task(plan, "T3").Reminder = At(4, 10);
     },
     [](auto& plan) {
         // T1 keeps ours, T2 takes theirs, and on T3 ours wins the clash.
         Task(plan, "T1").Reminder = At(3, 16);
         Task(plan, "T2").Reminder = At(3, 8);
         Task(plan, "T3").Reminder = At(4, 9);
     },
     true},
    {"TheirSnoozeOfAReminderWeLeftAlone", [](auto& plan) { Task(plan, "T1").Progress = 2; },
     [](auto& plan) { Task(plan, "T1").Reminder = At(5, 10); },
     [](auto& plan) {
         // Their snoozed reminder joins our progress change.
         Task(plan, "T1").Progress = 2;
         Task(plan, "T1").Reminder = At(5, 10);
     },
     true},
    // Our value holds milliseconds the file cannot hold: read back, it is
    // the base value, so their later date is taken.
    {"ADateTheFileCannotTellFromTheBase", [](auto& plan) { Task(plan, "T1").StartDate = At(2, 9, 0, 250); },
     [](auto& plan) { Task(plan, "T1").StartDate = At(5, 8); }, [](auto& plan) { Task(plan, "T1").StartDate = At(5, 8); },
     true},
};

class PlanMerge : public testing::TestWithParam<MergeCase> {};

// Each side edits its own Base copy, and a fresh Base is passed as the common ancestor. Theirs is
// moved into the merge.
TEST_P(PlanMerge, MergesAsTheCaseSays) {
    const MergeCase& merge = GetParam();
    TSFProjectCollection ours = Base();
    TSFProjectCollection theirs = Base();
    TSFProjectCollection expected = Base();
    merge.ours(ours);
    merge.theirs(theirs);
    merge.expected(expected);

    const bool changed = MergePlans(Base(), ours, std::move(theirs));

    // Comparing rendered lines shows every differing project or task at once.
    EXPECT_THAT(Render(ours), testing::ElementsAreArray(Render(expected)));
    EXPECT_EQ(changed, merge.changesOurs);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, PlanMerge, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MergeCase>& param) { return std::string(param.param.name); });

// A first start found no file; meanwhile another copy saved one: everything
// of both stays, and an item both hold keeps our values.
TEST(PlanMergeWithoutBase, KeepsEverythingOfBothSides) {
    // The empty collection passed as base means there is nothing shared to compare against.
    TSFProjectCollection ours;
    AddTask(AddProject(ours, "P1", "Ours"), "T1", "Ours");
    TSFProjectCollection theirs;
    TSFProject& project = AddProject(theirs, "P1", "Theirs");
    AddTask(project, "T2", "Theirs");
    AddProject(theirs, "P2", "Other");

    // P1 keeps our name "Ours", their T2 comes before our T1, and their P2 is added after it.
    EXPECT_TRUE(MergePlans(TSFProjectCollection(), ours, std::move(theirs)));

    ASSERT_EQ(ours.Count(), 2);
    EXPECT_EQ(ours.Items(0).ProjectName, "Ours");
    ASSERT_EQ(ours.Items(0).Tasks.Count(), 2);
    EXPECT_EQ(ours.Items(0).Tasks.Items(0).ID, "T2");
    EXPECT_EQ(ours.Items(0).Tasks.Items(1).ID, "T1");
    EXPECT_EQ(ours.Items(1).ID, "P2");
}

// Callers may hold a task across a save: the items that stay are the same
// objects after the merge.
TEST(PlanMergeIdentity, ItemsThatStayKeepTheirAddresses) {
    TSFProjectCollection ours = Base();
    const TSFTask* layout = &Task(ours, "T1");
    TSFProjectCollection theirs = Base();
    // Their side deletes T2 and adds a project, so the merge must both remove and add around T1.
    Project(theirs, "P1").Tasks.Delete(1);
    AddProject(theirs, "P0", "First");

    MergePlans(Base(), ours, std::move(theirs));

    // T1 survives the merge, and it must still be the same object, not a copy.
    EXPECT_EQ(&Task(ours, "T1"), layout);
}

}  // namespace
}  // namespace fq
