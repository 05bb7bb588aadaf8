// Which reminders come due, were missed, or wait, over a plan and the
// reminders shown before; and the file that keeps the shown ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DateTime.h"
#include "PlanBuilder.h"
#include "Reminders.h"
#include "ShownReminders.h"
#include "TempFolder.h"

namespace fq {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A fixed moment, so every case's times are offsets from one instant and no run depends on the
// clock.
const TDateTime kNow = EncodeDateTime({2026, 3, 10, 9, 0, 0, 0});
// Times count in days, so a minute is 1/1440 of one and an hour 1/24; the shown file's text
// multiplies by 86400 to get whole seconds.
const TDateTime kMinute = 1.0 / 1440.0;
const TDateTime kHour = 1.0 / 24.0;
// The watching began an hour ago; what came due before was missed.
const TDateTime kWatchingSince = kNow - kHour;

// Website: T1 "Layout", T2 "Copy", T3 "Launch", none with a reminder.
struct Situation {
    // Each task ends two days after kNow and stays unfinished, so only a case's own edits to
    // Reminder or Progress change what comes due.
    Situation() {
        TSFProject& website = test::AddProject(plan, "P1", "Website");
        for (const char* id : {"T1", "T2", "T3"}) {
            TSFTask& task = test::AddTask(website, id, std::string("task ") + id, "P1");
            task.EndDate = kNow + 2.0;
        }
    }
    // Looks a task up by identifier rather than position, so it still finds T1 after a case has
    // deleted other tasks; only the first project is searched, which holds every task here.
    TSFTask& Task(const std::string& id) {
        TSFTaskCollection& tasks = plan.Items(0).Tasks;
        return tasks.Items(tasks.IndexOfTask(id));
    }
    TSFProjectCollection plan;
    // Starts empty; a case adds to it the reminders it treats as shown before.
    ShownReminders shown;
};

// One row of the table: arrange edits a fresh Situation, now is the moment asked about, due lists
// DueReminders' answer in order, and next is what NextReminderTime should give, nullopt when
// nothing waits after now.
struct ReminderCase {
    const char* name;
    std::function<void(Situation&)> arrange;
    TDateTime now;
    std::vector<std::string> due;  // "T1", or "T1 missed"
    std::optional<TDateTime> next;
};

// Lets gtest print a case by its name instead of dumping the bytes of a struct holding a
// std::function.
void PrintTo(const ReminderCase& c, std::ostream* out) { *out << c.name; }

const ReminderCase kCases[] = {
    {"NoReminders", [](Situation&) {}, kNow, {}, std::nullopt},
    {"DueAtItsTime", [](Situation& s) { s.Task("T1").Reminder = kNow; }, kNow, {"T1"}, std::nullopt},
    {"NotDueBeforeItsTime", [](Situation& s) { s.Task("T1").Reminder = kNow + kMinute; }, kNow, {}, kNow + kMinute},
    {"DueWhileWatchingIsNotMissed", [](Situation& s) { s.Task("T1").Reminder = kWatchingSince; }, kNow, {"T1"},
     std::nullopt},
    {"MissedWhileNothingWatched", [](Situation& s) { s.Task("T1").Reminder = kWatchingSince - 3.0; }, kNow,
     {"T1 missed"}, std::nullopt},
    {"ShownBeforeIsNotShownAgain",
     [](Situation& s) {
         s.Task("T1").Reminder = kNow - kMinute;
         // The record names the same task and the same time as the reminder, so that reminder
         // counts as already shown.
         s.shown.Add("T1", kNow - kMinute);
     },
     kNow, {}, std::nullopt},
    {"SnoozedAfterItWasShownWaits",
     [](Situation& s) {
         s.Task("T1").Reminder = kNow - kMinute;
         s.shown.Add("T1", kNow - kMinute);
         // ASSERT_TRUE inside the lambda returns only from the lambda, though a failure still
         // fails the test. Snoozing moves the reminder an hour on while the record keeps the old
         // time, so nothing is due now and the new time is next.
         ASSERT_TRUE(SnoozeReminder(s.plan, "T1", kNow + kHour));
     },
     kNow, {}, kNow + kHour},
    {"SnoozedComesDueAgainAtItsNewTime",
     [](Situation& s) {
         s.Task("T1").Reminder = kNow - kMinute;
         s.shown.Add("T1", kNow - kMinute);
         // Asked an hour later, the record's old time no longer matches, so T1 is due again, and
         // not missed since its new time falls after the watching began.
         ASSERT_TRUE(SnoozeReminder(s.plan, "T1", kNow + kHour));
     },
     kNow + kHour, {"T1"}, std::nullopt},
    {"DeletedTaskRemindsOfNothing",
     [](Situation& s) {
         s.Task("T2").Reminder = kNow - kMinute;
         s.Task("T3").Reminder = kNow + kMinute;
         s.plan.Items(0).Tasks.Delete(1);
         // Deleting index 1 removes T2 and moves T3 into index 1, so the second Delete(1) removes
         // T3, leaving only T1, which has no reminder.
         s.plan.Items(0).Tasks.Delete(1);
     },
     kNow, {}, std::nullopt},
    {"ChangedEndDoesNotShowItAgain",
     [](Situation& s) {
         s.Task("T1").Reminder = kNow - kMinute;
         s.shown.Add("T1", kNow - kMinute);
         // The record holds only task and reminder time, so moving the end date leaves it
         // matching.
         s.Task("T1").EndDate = kNow + 5.0;
     },
     kNow, {}, std::nullopt},
    {"ChangedReminderIsANewOne",
     [](Situation& s) {
         s.Task("T1").Reminder = kNow - 2 * kMinute;
         // The reminder is two minutes before now but the record holds one minute before; the
         // times differ, so the record does not cover it and T1 is due.
         s.shown.Add("T1", kNow - kMinute);
     },
     kNow, {"T1"}, std::nullopt},
    {"FinishedTaskRemindsOfNothing",
     [](Situation& s) {
         s.Task("T1").Reminder = kNow - kMinute;
         s.Task("T2").Reminder = kNow + kMinute;
         s.Task("T1").Progress = 10;
         // Progress counts tenths (4 reads as 40 %), so 10 is a finished task: neither the past
         // nor the future reminder is due or next.
         s.Task("T2").Progress = 10;
     },
     kNow, {}, std::nullopt},
    {"EarliestFirstAndTheNextAfterNow",
     [](Situation& s) {
         s.Task("T1").Reminder = kNow - kMinute;
         // One minute before the watching began, so T2 is missed and, being earlier than T1's,
         // comes first; T3's, two hours ahead, is next.
         s.Task("T2").Reminder = kWatchingSince - kMinute;
         s.Task("T3").Reminder = kNow + 2 * kHour;
     },
     kNow, {"T2 missed", "T1"}, kNow + 2 * kHour},
};

class DueReminderCases : public testing::TestWithParam<ReminderCase> {};

TEST_P(DueReminderCases, AreAsTheCaseSays) {
    // A fresh Situation for each case, so no case's arrangement reaches another.
    Situation situation;
    GetParam().arrange(situation);
    std::vector<std::string> due;
    for (const DueReminder& reminder : DueReminders(situation.plan, situation.shown, kWatchingSince, GetParam().now))
        due.push_back(reminder.taskId + (reminder.missed ? " missed" : ""));
    EXPECT_THAT(due, ElementsAreArray(GetParam().due));
    // NextReminderTime sees only the plan and the time, never the shown records.
    EXPECT_EQ(NextReminderTime(situation.plan, GetParam().now), GetParam().next);
}

// Each case's name becomes its test name, so names must stay unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, DueReminderCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReminderCase>& param) { return std::string(param.param.name); });

TEST(DueReminder, TellsTheTaskItsEndAndProgressAndWhenAMissedOneWasDue) {
    Situation situation;
    TSFTask& task = situation.Task("T1");
    task.TaskName = "Layout";
    task.EndDate = EncodeDateTime({2026, 3, 12, 17, 0, 0, 0});
    task.Progress = 4;
    // The day before kNow, so well before the watching began: the reminder is missed and the body
    // gains its second line.
    task.Reminder = EncodeDateTime({2026, 3, 9, 8, 0, 0, 0});

    const std::vector<DueReminder> due = DueReminders(situation.plan, situation.shown, kWatchingSince, kNow);

    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(ReminderSummary(due[0]), "Layout");
    // Progress 4 appears as 40 %; both times go through DateTimeToText, so the check does not hang
    // on its format.
    EXPECT_EQ(ReminderBody(due[0]), "Ends " + DateTimeToText(task.EndDate) + ", 40 % done\nMissed reminder of " +
                                        DateTimeToText(task.Reminder));
}

TEST(SnoozeReminder, IsRefusedForATaskThePlanDoesNotHold) {
    Situation situation;
    EXPECT_FALSE(SnoozeReminder(situation.plan, "T9", kNow));
    // The refusal leaves the plan alone: T1 still has no reminder.
    EXPECT_EQ(situation.Task("T1").Reminder, 0);
}

TEST(ShownReminders, KeepOnlyWhatThePlanStillHolds) {
    Situation situation;
    situation.Task("T1").Reminder = kNow;
    situation.Task("T2").Reminder = kNow + kHour;
    situation.shown.Add("T1", kNow);
    situation.shown.Add("T2", kNow);     // since moved
    situation.shown.Add("T7", kNow);     // a task since deleted
    // T1's record matches its reminder and stays; T2's names kNow while its reminder is now an
    // hour later; T7 is in no task of the plan. Only T1 is left.
    situation.shown.KeepOnlyThoseOf(situation.plan);
    // One line per record: the identifier, a space, and the time as whole seconds, days times
    // 86400 rounded.
    EXPECT_EQ(situation.shown.Text(), "T1 " + std::to_string(std::llround(kNow * 86400.0)) + "\n");
}

TEST(ShownReminders, FileReadsBackAndBadLinesArePassedOver) {
    test::TempFolder folder;
    // The file sits beside the plan file, named as it with ".shown-reminders" appended.
    const std::string file = ShownRemindersFileOf(folder / "Fennquill.xml");
    EXPECT_EQ(file, folder / "Fennquill.xml.shown-reminders");
    ShownReminders shown;
    shown.Add("T1", kNow);
    shown.Add("T 2", kNow + kHour);  // identifiers are the plan's and may hold anything but a line end
    // nullopt here means the write met no problem.
    ASSERT_EQ(WriteShownReminders(file, shown), std::nullopt);
    const ShownRemindersReading read = ReadShownReminders(file);
    EXPECT_EQ(read.problem, std::nullopt);
    EXPECT_TRUE(read.shown.Holds("T1", kNow));
    EXPECT_TRUE(read.shown.Holds("T 2", kNow + kHour));
    // Holds needs both identifier and time to match.
    EXPECT_FALSE(read.shown.Holds("T1", kNow + kHour));

    // Each bad line is passed over: "12x" has trailing letters, " 5" no identifier, "T2" no time,
    // "T3 -" no digits, the long number exceeds what fits, and the blank line holds nothing; the
    // last line reads without a line end.
    const ShownReminders bad = ShownReminders::FromText("T1 12x\n 5\nT2\nT3 -\nT4 99999999999999999999999\n\nT5 7");
    EXPECT_EQ(bad.Text(), "T5 7\n");
}

TEST(ShownReminders, AMissingFileIsNothingShownAndAFolderInItsPlaceIsAProblem) {
    test::TempFolder folder;
    // A file that is not there means nothing shown yet, not a problem.
    const ShownRemindersReading missing = ReadShownReminders(folder / "none");
    EXPECT_EQ(missing.problem, std::nullopt);
    EXPECT_EQ(missing.shown.Text(), "");
    // A folder at the file's path makes both reading and writing report a problem, and reading
    // still gives an empty list.
    const std::string inTheWay = folder.MakeFolder("Fennquill.xml.shown-reminders");
    const ShownRemindersReading refused = ReadShownReminders(inTheWay);
    EXPECT_NE(refused.problem, std::nullopt);
    EXPECT_EQ(refused.shown.Text(), "");
    EXPECT_NE(WriteShownReminders(inTheWay, ShownReminders()), std::nullopt);
}

}  // namespace
}  // namespace fq
