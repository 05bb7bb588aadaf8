// A task's rule of repeating travels as the to-do's RRULE, and its catching
// up as a property of Fennquill's; a rule libical does not read travels as
// it stands, both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TodoReading.h"
#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

std::string Uid() { return std::string("UID:") + kTaskId; }

struct RuleCase {
    const char* name;
    std::vector<std::string> lines;
    std::string recurrence;
    bool catchUp;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class RulesReadIn : public testing::TestWithParam<RuleCase> {};

TEST_P(RulesReadIn, AsTheTasksRule) {
    const RuleCase& c = GetParam();
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VTODO\r\n" + Uid() + "\r\n";
    for (const std::string& line : c.lines) text += line + "\r\n";
    text += "END:VTODO\r\nEND:VCALENDAR\r\n";
    const TSFTask task = ReadBack(text);
    EXPECT_EQ(task.Recurrence, c.recurrence);
    EXPECT_EQ(task.RecurrenceCatchUp, c.catchUp);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RulesReadIn,
    testing::Values(RuleCase{"none", {}, "", false},
                    RuleCase{"weekly on Mondays", {"RRULE:FREQ=WEEKLY;BYDAY=MO"}, "FREQ=WEEKLY;BYDAY=MO", false},
                    RuleCase{"parts in another order, as libical writes them",
                             {"RRULE:COUNT=3;BYMONTHDAY=15;FREQ=MONTHLY"},
                             "FREQ=MONTHLY;COUNT=3;BYMONTHDAY=15",
                             false},
                    RuleCase{"one libical does not read, as it stands",
                             {"RRULE:FREQ=SOMETIMES;BYMOOD=GOOD"},
                             "FREQ=SOMETIMES;BYMOOD=GOOD",
                             false},
                    RuleCase{"one libical does not read, folded",
                             {"RRULE:FREQ=FORTNIGHTLY;X-PART=\"a:b\"", " ;MORE=1"},
                             "FREQ=FORTNIGHTLY;X-PART=\"a:b\";MORE=1",
                             false},
                    RuleCase{"catching up", {"RRULE:FREQ=DAILY", "X-FENNQUILL-CATCH-UP:TRUE"}, "FREQ=DAILY", true},
                    RuleCase{"not catching up", {"RRULE:FREQ=DAILY", "X-FENNQUILL-CATCH-UP:FALSE"}, "FREQ=DAILY", false},
                    RuleCase{"catching up without a rule", {"X-FENNQUILL-CATCH-UP:TRUE"}, "", false}));

// Another client's rule that libical does not read: the task syncs, and its
// line stays as it came, folds included, while another field is edited.
TEST(Recurrence, ARuleLibicalDoesNotReadStaysByteForByteThroughAnEdit) {
    const std::string rule = "RRULE:FREQ=SOMETIMES;BYMOOD=GOOD;X-NOTE=a long part of the rule that is folded\r\n";
    const std::string text = Calendar({Uid(), "SUMMARY:Water the plants", rule.substr(0, 60) + "\r\n " + rule.substr(60, rule.size() - 62)});
    TSFTask task = ReadBack(text);
    EXPECT_EQ(task.Recurrence, "FREQ=SOMETIMES;BYMOOD=GOOD;X-NOTE=a long part of the rule that is folded");
    task.TaskName = "Water the plants and the tree";
    const TodoResult<std::string> written = UpdatedTodoText(text, task, kProjectId, kNow);
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_NE(written.Value().find(rule.substr(0, 60) + "\r\n " + rule.substr(60)), std::string::npos) << written.Value();
    EXPECT_EQ(LinesNamed(written.Value(), "SUMMARY"), Lines{"SUMMARY:Water the plants and the tree"});
    ExpectSameTask(ReadBack(written.Value()), task);
}

TEST(Recurrence, AChangedRuleReplacesTheOldLineAndCatchingUpComesAndGoes) {
    const std::string text = Calendar({Uid(), "RRULE:FREQ=SOMETIMES", "SUMMARY:Water the plants"});
    TSFTask task = ReadBack(text);
    task.Recurrence = "FREQ=WEEKLY;INTERVAL=2;BYDAY=SA";
    task.RecurrenceCatchUp = true;
    const TodoResult<std::string> weekly = UpdatedTodoText(text, task, kProjectId, kNow);
    ASSERT_TRUE(weekly.Ok()) << Described(weekly);
    EXPECT_EQ(LinesNamed(weekly.Value(), "RRULE"), Lines{"RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=SA"});
    EXPECT_EQ(LinesNamed(weekly.Value(), "X-FENNQUILL-CATCH-UP"), Lines{"X-FENNQUILL-CATCH-UP:TRUE"});

    task.Recurrence.clear();
    const TodoResult<std::string> once = UpdatedTodoText(weekly.Value(), task, kProjectId, kNow);
    ASSERT_TRUE(once.Ok()) << Described(once);
    EXPECT_EQ(LinesNamed(once.Value(), "RRULE"), Lines{});
    EXPECT_EQ(LinesNamed(once.Value(), "X-FENNQUILL-CATCH-UP"), Lines{});
    EXPECT_FALSE(ReadBack(once.Value()).RecurrenceCatchUp);
}

// A task's rule in another order than libical's is the same rule: the to-do
// is not written again for it.
TEST(Recurrence, TheSameRuleInAnotherOrderChangesNothing) {
    const std::string text = Calendar({Uid(), "SUMMARY:Pay the rent", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1"});
    TSFTask task = ReadBack(text);
    task.Recurrence = "BYMONTHDAY=1;FREQ=MONTHLY";
    const TodoResult<std::string> written = UpdatedTodoText(text, task, kProjectId, kNow);
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_EQ(written.Value(), text);
}

TEST(Recurrence, ANewToDoCarriesARuleLibicalDoesNotReadAsItStands) {
    TSFTask task = SampleTask();
    task.Recurrence = "FREQ=SOMETIMES;BYMOOD=GOOD";
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "RRULE"), Lines{"RRULE:FREQ=SOMETIMES;BYMOOD=GOOD"});
    ExpectSameTask(ReadBack(text), task);
}

// A rule libical does not read goes out as it stands: a line break in it
// would end the line and start another.
TEST(Recurrence, ARuleWithAControlCharacterIsNotWritten) {
    for (const char* rule : {"FREQ=SOMETIMES\r\nATTENDEE:mailto:someone@example.org", "FREQ=\x7F"}) {
        TSFTask task = SampleTask();
        task.Recurrence = rule;
        const TodoResult<std::string> created = NewTodoText(task, kProjectId, kNow);
        ASSERT_FALSE(created.Ok()) << rule;
        EXPECT_EQ(created.Error().fault, TodoFault::UnwritableRule) << created.Error().message;
        const TodoResult<std::string> updated = UpdatedTodoText(NewText(SampleTask()), task, kProjectId, kNow);
        ASSERT_FALSE(updated.Ok()) << rule;
        EXPECT_EQ(updated.Error().fault, TodoFault::UnwritableRule) << updated.Error().message;
    }
}

// Another client's rule holding a control character is no rule: the to-do
// is refused with a word naming it, as any value out of range.
TEST(Recurrence, AnotherClientsRuleWithAControlCharacterIsRefused) {
    const std::string text = Calendar({Uid(), "SUMMARY:Water the plants", "RRULE:FREQ=WEEKLY;COUNT\x7F=3"});
    const TodoResult<TSFTask> task = ReadTodo(text, kProjectId);
    ASSERT_FALSE(task.Ok());
    EXPECT_EQ(task.Error().fault, TodoFault::OutOfRange);
    EXPECT_NE(task.Error().message.find("RRULE"), std::string::npos) << task.Error().message;
}

}  // namespace
}  // namespace fq::sync::test
