// A repeating task set to 100 % rolls on to its next occurrence through the
// model: dates, progress, rule and the marks of its folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DateTime.h"
#include "RecordingFolderMarker.h"
#include "TaskRecurrence.h"
#include "TempFolder.h"
#include "uProject.h"

namespace fq {
namespace {

// The time defaults to midnight, and seconds and milliseconds are always zero, so results compare
// exactly with ==.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return EncodeDateTime({year, month, day, hour, minute, 0, 0});
}

class RepeatingTask : public testing::Test {
protected:
    // The task starts 31 January 9:00 and ends 2 February 17:00, two days and eight hours later,
    // with priority 4 and progress 3. Its two folders exist on disk. The marker's calls from
    // adding them are cleared, so each test sees only the calls it causes.
    void SetUp() override {
        project.Initialize();
        taskId = project.AddTask("Report", "");
        Task().Priority = 4;
        Task().Progress = 3;
        Task().StartDate = At(2024, 1, 31, 9);
        Task().EndDate = At(2024, 2, 2, 17);
        folders = {disk.MakeFolder("a"), disk.MakeFolder("b")};
        for (const std::string& folder : folders)
            EXPECT_TRUE(Task().AddFolder(folder, "", marker).Empty());
        marker.calls.clear();
    }

    // Finds the task by its ID on every call instead of keeping a reference.
    TSFTask& Task() { return project.Tasks.Items(project.Tasks.IndexOfTask(taskId)); }

    // The marks of one marking pass over the task's folders.
    std::vector<std::string> MarkingPass(int progress) const {
        // One call per folder, in the order the folders were added, each carrying priority 4 and
        // the given progress.
        std::vector<std::string> calls;
        for (const std::string& folder : folders) calls.push_back(test::SetIconCall(folder, taskId, 4, progress));
        return calls;
    }

    test::TempFolder disk;
    test::RecordingFolderMarker marker;
    TSFProject project;
    std::string taskId;
    std::vector<std::string> folders;
};

// Monthly on the 31st skips February: 31 January moves 60 days to 31 March, and the end moves by
// the same 60 days, from 2 February to 2 April. Progress 10, which is done, resets to 0, and the
// folders are marked once with 0.
TEST_F(RepeatingTask, DoneRollsOnAndMarksItsFoldersAsNotStarted) {
    Task().Recurrence = "FREQ=MONTHLY;BYMONTHDAY=31";

    EXPECT_TRUE(Task().SetProgress(10, marker).Empty());

    EXPECT_EQ(Task().StartDate, At(2024, 3, 31, 9));
    EXPECT_EQ(Task().EndDate, At(2024, 4, 2, 17));
    EXPECT_EQ(Task().Progress, 0);
    EXPECT_EQ(Task().Recurrence, "FREQ=MONTHLY;BYMONTHDAY=31");
    EXPECT_EQ(marker.calls, MarkingPass(0));
}

// The reminder shifts by the start's 60 days, so 1 February 8:30 becomes 1 April 8:30.
TEST_F(RepeatingTask, AReminderMovesAsTheStartDoes) {
    Task().Recurrence = "FREQ=MONTHLY;BYMONTHDAY=31";
    Task().Reminder = At(2024, 2, 1, 8, 30);
    ASSERT_TRUE(Task().SetProgress(10, marker).Empty());
    EXPECT_EQ(Task().Reminder, At(2024, 4, 1, 8, 30));
}

// A reminder of 0 means none, and rolling leaves it at 0.
TEST_F(RepeatingTask, NoReminderStaysNone) {
    Task().Recurrence = "FREQ=DAILY";
    ASSERT_TRUE(Task().SetProgress(10, marker).Empty());
    EXPECT_EQ(Task().Reminder, 0);
}

// The marker fails for folder b only. The task still rolls one day to 1 February and goes back to
// 0, and the single failure returned names folder b.
TEST_F(RepeatingTask, AFolderThatCannotBeMarkedIsGivenBackAfterRolling) {
    Task().Recurrence = "FREQ=DAILY";
    marker.failingFolder = folders[1];

    const MarkingFailures failures = Task().SetProgress(10, marker);

    ASSERT_EQ(failures.Items().size(), 1u);
    EXPECT_EQ(failures.Items()[0].folder, folders[1]);
    EXPECT_EQ(Task().Progress, 0);
    EXPECT_EQ(Task().StartDate, At(2024, 2, 1, 9));
}

// With COUNT=2, the first completion rolls just one day despite catch-up and counts down to
// COUNT=1. Completing that last occurrence keeps it done and in place, clears the rule and
// catch-up, and marks the folders with 10.
TEST_F(RepeatingTask, TheLastOfACountStaysDoneAndStopsRepeating) {
    Task().Recurrence = "FREQ=DAILY;COUNT=2";
    Task().RecurrenceCatchUp = true;
    ASSERT_TRUE(Task().SetProgress(10, marker).Empty());
    EXPECT_EQ(Task().Recurrence, "FREQ=DAILY;COUNT=1");
    EXPECT_EQ(Task().StartDate, At(2024, 2, 1, 9));
    marker.calls.clear();

    EXPECT_TRUE(Task().SetProgress(10, marker).Empty());

    EXPECT_EQ(Task().Progress, 10);
    EXPECT_EQ(Task().StartDate, At(2024, 2, 1, 9));
    EXPECT_EQ(Task().Recurrence, "");
    EXPECT_FALSE(Task().RecurrenceCatchUp);
    EXPECT_EQ(marker.calls, MarkingPass(10));
}

// FORTNIGHTLY is not a frequency that is read, so the task simply becomes done: it is not moved,
// and the rule text is kept as written.
TEST_F(RepeatingTask, ARuleNotUnderstoodIsKeptAndTheTaskIsDone) {
    Task().Recurrence = "FREQ=FORTNIGHTLY;BYDAY=MO";

    EXPECT_TRUE(Task().SetProgress(10, marker).Empty());

    EXPECT_EQ(Task().Progress, 10);
    EXPECT_EQ(Task().StartDate, At(2024, 1, 31, 9));
    EXPECT_EQ(Task().Recurrence, "FREQ=FORTNIGHTLY;BYDAY=MO");
    EXPECT_FALSE(HasReadableRecurrence(Task()));
    EXPECT_EQ(marker.calls, MarkingPass(10));
}

// Progress 9 is short of done, and MarkFolders alone does not roll the task on.
TEST_F(RepeatingTask, OnlyDoneRollsOn) {
    Task().Recurrence = "FREQ=DAILY";
    EXPECT_TRUE(Task().SetProgress(9, marker).Empty());
    EXPECT_TRUE(Task().MarkFolders(marker).Empty());
    EXPECT_EQ(Task().StartDate, At(2024, 1, 31, 9));
    EXPECT_EQ(Task().Progress, 9);
}

// A task already at 10 is marked again as done. It is SetProgress reaching 10 that rolls a task,
// not marking.
TEST_F(RepeatingTask, MarkingAgainDoesNotRollADoneTaskOn) {
    Task().Progress = 10;
    Task().Recurrence = "FREQ=DAILY";
    EXPECT_TRUE(Task().MarkFolders(marker).Empty());
    EXPECT_EQ(Task().StartDate, At(2024, 1, 31, 9));
    EXPECT_EQ(marker.calls, MarkingPass(10));
}

// Rolled on from far behind, an end is after now only where the user chose
// to catch up.
TEST_F(RepeatingTask, CatchingUpMovesTheEndPastNow) {
    // TDateTime counts days, so End − 1.0 ≤ now says the end lies at most one daily step past now.
    // 1/86400000 of a day is one millisecond, and the span of two days eight hours must be kept to
    // within it.
    Task().Recurrence = "FREQ=DAILY";
    Task().RecurrenceCatchUp = true;
    const TDateTime before = Now();

    ASSERT_TRUE(Task().SetProgress(10, marker).Empty());

    EXPECT_GT(Task().EndDate, before);
    EXPECT_LE(Task().EndDate - 1.0, Now());
    constexpr double kOneMillisecond = 1.0 / 86'400'000;
    EXPECT_NEAR(Task().EndDate - Task().StartDate, At(2024, 2, 2, 17) - At(2024, 1, 31, 9), kOneMillisecond);
}

// Without catch-up, a daily rule moves start and end by one day each, even though both stay in the
// past.
TEST_F(RepeatingTask, WithoutCatchingUpOneStepEvenIntoThePast) {
    Task().Recurrence = "FREQ=DAILY";
    ASSERT_TRUE(Task().SetProgress(10, marker).Empty());
    EXPECT_EQ(Task().StartDate, At(2024, 2, 1, 9));
    EXPECT_EQ(Task().EndDate, At(2024, 2, 3, 17));
}

// The second argument is the same for every call. No rule gives NotRepeating. A weekly rule until
// 8 January moves 1 January to 8 January; a second roll would pass UNTIL, so the series is over. A
// rule without FREQ= and a start that is no representable date both give NotComputed.
TEST(Rolling, SaysWhatItCameTo) {
    TSFTask task;
    task.StartDate = At(2024, 1, 1, 9);
    task.EndDate = At(2024, 1, 1, 17);
    EXPECT_EQ(RollToNextOccurrence(task, At(2024, 1, 1)), Rolling::NotRepeating);
    task.Recurrence = "FREQ=WEEKLY;UNTIL=20240108T235959";
    EXPECT_EQ(RollToNextOccurrence(task, At(2024, 1, 1)), Rolling::Rolled);
    EXPECT_EQ(RollToNextOccurrence(task, At(2024, 1, 1)), Rolling::SeriesOver);
    task.Recurrence = "WEEKLY";
    EXPECT_EQ(RollToNextOccurrence(task, At(2024, 1, 1)), Rolling::NotComputed);
    task.Recurrence = "FREQ=DAILY";
    task.StartDate = 1e9;  // no date of the years 1..9999
    EXPECT_EQ(RollToNextOccurrence(task, At(2024, 1, 1)), Rolling::NotComputed);
}

}  // namespace
}  // namespace fq
