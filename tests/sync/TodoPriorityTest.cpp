// A task's five priority levels and a to-do's PRIORITY of 0..9, both ways.
#include <gtest/gtest.h>

#include <string>

#include "TodoReading.h"
#include "TodoTexts.h"

namespace fq::sync::test {
namespace {

// One written case: a task level and the single PRIORITY line NewText must produce for it. A level
// L in 1..5 maps to 11 - 2L, so 5 gives 1, 3 gives 5 and 1 gives 9.
struct LevelCase {
    int level;
    const char* written;
};

class PriorityWritten : public testing::TestWithParam<LevelCase> {};

// The whole list of PRIORITY lines is compared, so a missing or doubled line fails as well as a
// wrong value, and the text is printed on failure.
TEST_P(PriorityWritten, AsTheTodosPriority) {
    TSFTask task = SampleTask();
    task.Priority = GetParam().level;
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "PRIORITY"), std::vector<std::string>{GetParam().written}) << text;
}

INSTANTIATE_TEST_SUITE_P(Levels, PriorityWritten,
                         testing::Values(LevelCase{5, "PRIORITY:1"}, LevelCase{4, "PRIORITY:3"},
                                         LevelCase{3, "PRIORITY:5"}, LevelCase{2, "PRIORITY:7"},
                                         LevelCase{1, "PRIORITY:9"},
                                         // A level of a hand-made plan, shown as Normal by the marker.
                                         LevelCase{0, "PRIORITY:5"}, LevelCase{6, "PRIORITY:5"},
                                         LevelCase{-2, "PRIORITY:5"}));

struct PriorityCase {
    const char* line;  // nothing for a to-do without PRIORITY
    int level;
};

class PriorityRead : public testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityRead, AsTheNearestLevel) {
    const std::string uid = std::string("UID:") + kTaskId;
    // An empty line string (its first character is the terminator) gives a to-do with no PRIORITY
    // line at all, rather than an empty line.
    const std::string text = *GetParam().line ? Calendar({uid, GetParam().line}) : Calendar({uid});
    EXPECT_EQ(ReadBack(text).Priority, GetParam().level) << GetParam().line;
}

// Reading inverts 11 - 2L: PRIORITY:p gives (11 - p) / 2, and 0 or no PRIORITY gives Normal, level
// 3. For p = 6 that is 2.5, which becomes 2, away from 3; p = 2 is 4.5 and becomes 5.
INSTANTIATE_TEST_SUITE_P(
    EveryValue, PriorityRead,
    testing::Values(PriorityCase{"", 3}, PriorityCase{"PRIORITY:0", 3}, PriorityCase{"PRIORITY:1", 5},
                    // Halfway values go away from Normal.
                    PriorityCase{"PRIORITY:2", 5}, PriorityCase{"PRIORITY:3", 4}, PriorityCase{"PRIORITY:4", 4},
                    PriorityCase{"PRIORITY:5", 3}, PriorityCase{"PRIORITY:6", 2}, PriorityCase{"PRIORITY:7", 2},
                    PriorityCase{"PRIORITY:8", 1}, PriorityCase{"PRIORITY:9", 1}));

// Values beyond 0..9 are not pulled to Normal as written levels are. The read fails with
// OutOfRange and a message naming PRIORITY, and the largest int is refused as well.
TEST(PriorityRead, OutsideZeroToNineIsAnError) {
    for (const char* line : {"PRIORITY:10", "PRIORITY:-1", "PRIORITY:2147483647"}) {
        const TodoResult<TSFTask> task = ReadTodo(Calendar({std::string("UID:") + kTaskId, line}), kProjectId);
        ASSERT_FALSE(task.Ok()) << line;
        EXPECT_EQ(task.Error().fault, TodoFault::OutOfRange) << line;
        EXPECT_NE(task.Error().message.find("PRIORITY"), std::string::npos) << task.Error().message;
    }
}

// Levels 1..5 come back unchanged because every written value is odd, so reading never meets a
// halfway case.
TEST(PriorityRead, EveryLevelComesBackAsItWent) {
    for (int level = 1; level <= 5; ++level) {
        TSFTask task = SampleTask();
        task.Priority = level;
        EXPECT_EQ(ReadBack(NewText(task)).Priority, level);
    }
}

}  // namespace
}  // namespace fq::sync::test
