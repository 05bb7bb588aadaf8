// A task's progress in tenths and a to-do's PERCENT-COMPLETE, STATUS and
// COMPLETED.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

// A progress value in tenths with the PERCENT-COMPLETE and STATUS lines it should produce, and
// whether a COMPLETED line should appear.
struct WrittenCase {
    int progress;
    const char* percent;
    const char* status;
    bool completed;
};

class ProgressWritten : public testing::TestWithParam<WrittenCase> {};

TEST_P(ProgressWritten, AsPercentageAndStatus) {
    const WrittenCase& c = GetParam();
    TSFTask task = SampleTask();
    task.Progress = c.progress;
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "PERCENT-COMPLETE"), Lines{c.percent}) << text;
    EXPECT_EQ(LinesNamed(text, "STATUS"), Lines{c.status}) << text;
    // A COMPLETED line appears only for a full task and carries the write time, kNowText;
    // otherwise there must be none.
    EXPECT_EQ(LinesNamed(text, "COMPLETED"), c.completed ? Lines{std::string("COMPLETED:") + kNowText} : Lines{});
}

// The written percentage is progress times ten. Progress 0 is NEEDS-ACTION, 1..9 IN-PROCESS and 10
// COMPLETED, so -3 is written as 0 and 14 as 100.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgressWritten,
    testing::Values(WrittenCase{0, "PERCENT-COMPLETE:0", "STATUS:NEEDS-ACTION", false},
                    WrittenCase{1, "PERCENT-COMPLETE:10", "STATUS:IN-PROCESS", false},
                    WrittenCase{5, "PERCENT-COMPLETE:50", "STATUS:IN-PROCESS", false},
                    WrittenCase{9, "PERCENT-COMPLETE:90", "STATUS:IN-PROCESS", false},
                    WrittenCase{10, "PERCENT-COMPLETE:100", "STATUS:COMPLETED", true},
                    // Values of a hand-made plan, taken as the nearer end.
                    WrittenCase{-3, "PERCENT-COMPLETE:0", "STATUS:NEEDS-ACTION", false},
                    WrittenCase{14, "PERCENT-COMPLETE:100", "STATUS:COMPLETED", true}));

// Lines to put after the to-do's UID, and the progress in tenths they should read back as.
struct ReadCase {
    std::vector<const char*> lines;
    int progress;
};

class ProgressRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProgressRead, ToTheNearestTenth) {
    std::string text = std::string("UID:") + kTaskId;
    // Each line is joined to the UID with CRLF into a single entry, so an empty list gives a to-do
    // that holds only its UID.
    for (const char* line : GetParam().lines) (text += "\r\n") += line;
    EXPECT_EQ(ReadBack(Calendar({text})).Progress, GetParam().progress) << text;
}

// Percent p reads as p / 10 rounded half up: 44 gives 4, 45 gives 5, 95 gives 10. STATUS:COMPLETED
// forces 10. Any other status, or a COMPLETED time without that status, leaves the percentage in
// charge, and a missing percentage gives 0.
INSTANTIATE_TEST_SUITE_P(
    Percentages, ProgressRead,
    testing::Values(ReadCase{{}, 0}, ReadCase{{"PERCENT-COMPLETE:0"}, 0}, ReadCase{{"PERCENT-COMPLETE:4"}, 0},
                    // Halves go up.
                    ReadCase{{"PERCENT-COMPLETE:5"}, 1}, ReadCase{{"PERCENT-COMPLETE:44"}, 4},
                    ReadCase{{"PERCENT-COMPLETE:45"}, 5}, ReadCase{{"PERCENT-COMPLETE:94"}, 9},
                    ReadCase{{"PERCENT-COMPLETE:95"}, 10}, ReadCase{{"PERCENT-COMPLETE:100"}, 10},
                    // A completed to-do is complete whatever its percentage says.
                    ReadCase{{"STATUS:COMPLETED"}, 10}, ReadCase{{"STATUS:COMPLETED", "PERCENT-COMPLETE:40"}, 10},
                    // Any other status leaves the percentage to say.
                    ReadCase{{"STATUS:IN-PROCESS"}, 0}, ReadCase{{"STATUS:NEEDS-ACTION", "PERCENT-COMPLETE:60"}, 6},
                    ReadCase{{"STATUS:CANCELLED", "PERCENT-COMPLETE:30"}, 3},
                    ReadCase{{"STATUS:X-WAITING", "PERCENT-COMPLETE:20"}, 2},
                    ReadCase{{"COMPLETED:20250101T000000Z"}, 0}));

// All eleven steps come back, because a percentage of ten times the step divides back with no
// rounding.
TEST(ProgressRead, EveryStepComesBackAsItWent) {
    for (int progress = 0; progress <= 10; ++progress) {
        TSFTask task = SampleTask();
        task.Progress = progress;
        EXPECT_EQ(ReadBack(NewText(task)).Progress, progress);
    }
}

// The moment a task was completed stays when it is written complete again.
TEST(CompletedTime, StaysWhileTheTaskStaysComplete) {
    // The existing to-do is already complete with an old COMPLETED time. Only the name changes, so
    // the update must keep that time rather than stamp kNow.
    const std::string existing = Calendar({std::string("UID:") + kTaskId, "STATUS:COMPLETED",
                                           "PERCENT-COMPLETE:100", "COMPLETED:20240517T081500Z"});
    TSFTask task = ReadBack(existing);
    task.TaskName = "Renamed after completion";
    const TodoResult<std::string> text = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(text.Ok()) << Described(text);
    EXPECT_EQ(LinesNamed(text.Value(), "COMPLETED"), Lines{"COMPLETED:20240517T081500Z"}) << text.Value();
    EXPECT_EQ(LinesNamed(text.Value(), "STATUS"), Lines{"STATUS:COMPLETED"});
}

TEST(CompletedTime, IsNowWhenTheTaskBecomesComplete) {
    const std::string existing =
        Calendar({std::string("UID:") + kTaskId, "STATUS:IN-PROCESS", "PERCENT-COMPLETE:70"});
    TSFTask task = ReadBack(existing);
    // Raising progress to 10 makes an in-process to-do complete. Status, percentage and a
    // COMPLETED line at the update's time all change together.
    task.Progress = 10;
    const TodoResult<std::string> text = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(text.Ok()) << Described(text);
    EXPECT_EQ(LinesNamed(text.Value(), "COMPLETED"), Lines{std::string("COMPLETED:") + kNowText}) << text.Value();
    EXPECT_EQ(LinesNamed(text.Value(), "STATUS"), Lines{"STATUS:COMPLETED"});
    EXPECT_EQ(LinesNamed(text.Value(), "PERCENT-COMPLETE"), Lines{"PERCENT-COMPLETE:100"});
}

TEST(CompletedTime, GoesWhenTheTaskIsReopened) {
    const std::string existing = Calendar({std::string("UID:") + kTaskId, "STATUS:COMPLETED",
                                           "COMPLETED:20240517T081500Z", "PERCENT-COMPLETE:100"});
    TSFTask task = ReadBack(existing);
    // Dropping to 8 removes COMPLETED, and the status and percentage become IN-PROCESS and 80, as
    // a new text would have them.
    task.Progress = 8;
    const TodoResult<std::string> text = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(text.Ok()) << Described(text);
    EXPECT_EQ(LinesNamed(text.Value(), "COMPLETED"), Lines{}) << text.Value();
    EXPECT_EQ(LinesNamed(text.Value(), "STATUS"), Lines{"STATUS:IN-PROCESS"});
    EXPECT_EQ(LinesNamed(text.Value(), "PERCENT-COMPLETE"), Lines{"PERCENT-COMPLETE:80"});
}

}  // namespace
}  // namespace fq::sync::test
