// A task's start and end dates, local date-times, and a to-do's DTSTART and
// DUE.
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DateTime.h"
#include "TodoReading.h"
#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

// Builds a TDateTime from calendar parts through EncodeDateTime. The millisecond defaults to 0, so
// most cases stand on whole seconds.
TDateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second, millisecond});
}

// One case of a date written by a new to-do. The same date goes into both StartDate and EndDate.
// The case gives the DTSTART and DUE lines the text must hold and the value both dates read back
// as.
struct WrittenCase {
    const char* name;
    TDateTime date;
    const char* start;  // empty: no DTSTART
    const char* due;    // empty: no DUE
    // Differs from date where writing loses something. For example, 23:59:59.999 reads back as
    // 23:59:59, and a date that is not written reads back as 0.0.
    TDateTime readBack;
};

// Lets gtest name a failing case by its name rather than by the struct's bytes.
void PrintTo(const WrittenCase& c, std::ostream* out) { *out << c.name; }

// An empty line means the property must be absent, so it is expected as no lines at all. Anything
// else is expected as exactly that one line.
Lines Optional(const char* line) { return *line ? Lines{line} : Lines{}; }

class DatesWritten : public testing::TestWithParam<WrittenCase> {};

// The text is checked line by line, then parsed again. The dates are compared with exact equality,
// so any drift of a fraction of a second fails.
TEST_P(DatesWritten, AsFloatingDateTimesAndBack) {
    const WrittenCase& c = GetParam();
    TSFTask task = SampleTask();
    task.StartDate = c.date;
    task.EndDate = c.date;
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "DTSTART"), Optional(c.start)) << text;
    EXPECT_EQ(LinesNamed(text, "DUE"), Optional(c.due)) << text;
    const TSFTask back = ReadBack(text);
    EXPECT_EQ(back.StartDate, c.readBack) << DateTimeToText(back.StartDate);
    EXPECT_EQ(back.EndDate, c.readBack) << DateTimeToText(back.EndDate);
}

// A date that is no number. NaN never equals itself, so its case expects 0.0 on reading back, not
// kNaN.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Both the edges of a day and the edges of the writable years are covered. For zero, NaN and a
// value past the year 9999, neither DTSTART nor DUE is written, and both dates read back as 0.0.
INSTANTIATE_TEST_SUITE_P(
    Edges, DatesWritten,
    testing::Values(
        WrittenCase{"midnight", At(2026, 3, 2, 0, 0, 0), "DTSTART:20260302T000000", "DUE:20260302T000000",
                    At(2026, 3, 2, 0, 0, 0)},
        WrittenCase{"the last second of a day", At(2026, 3, 2, 23, 59, 59), "DTSTART:20260302T235959",
                    "DUE:20260302T235959", At(2026, 3, 2, 23, 59, 59)},
        WrittenCase{"milliseconds are dropped, not rounded into the next day", At(2026, 3, 2, 23, 59, 59, 999),
                    "DTSTART:20260302T235959", "DUE:20260302T235959", At(2026, 3, 2, 23, 59, 59)},
        WrittenCase{"a leap day", At(2028, 2, 29, 12, 0, 0), "DTSTART:20280229T120000", "DUE:20280229T120000",
                    At(2028, 2, 29, 12, 0, 0)},
        WrittenCase{"the first day of the year 1", At(1, 1, 1, 0, 0, 0), "DTSTART:00010101T000000",
                    "DUE:00010101T000000", At(1, 1, 1, 0, 0, 0)},
        WrittenCase{"the last second of the year 9999", At(9999, 12, 31, 23, 59, 59), "DTSTART:99991231T235959",
                    "DUE:99991231T235959", At(9999, 12, 31, 23, 59, 59)},
        WrittenCase{"a day before the zero date", At(1899, 12, 29, 6, 0, 0), "DTSTART:18991229T060000",
                    "DUE:18991229T060000", At(1899, 12, 29, 6, 0, 0)},
        // The model's date never set: no end date, and no start.
        WrittenCase{"zero", 0.0, "", "", 0.0}, WrittenCase{"no date at all", kNaN, "", "", 0.0},
        WrittenCase{"past the year 9999", 3'000'000.0, "", "", 0.0}));

// An end date of 0 drops only DUE. SampleTask's start still writes DTSTART:20260302T093000 and
// reads back unchanged.
TEST(DatesWritten, NoEndDateWritesNoDueAndReadsBackAsNone) {
    TSFTask task = SampleTask();
    task.EndDate = 0;
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "DUE"), Lines{});
    EXPECT_EQ(LinesNamed(text, "DTSTART"), Lines{"DTSTART:20260302T093000"});
    const TSFTask back = ReadBack(text);
    EXPECT_EQ(back.EndDate, 0.0);
    EXPECT_EQ(back.StartDate, task.StartDate);
}

// A new start and end put into a to-do whose dates were days alone, with the DTSTART and DUE lines
// the edit must leave.
struct DayAloneCase {
    const char* name;
    TDateTime start;
    TDateTime end;
    const char* startLine;
    const char* dueLine;
};

void PrintTo(const DayAloneCase& c, std::ostream* out) { *out << c.name; }

class DayAlone : public testing::TestWithParam<DayAloneCase> {};

// Another client's to-do that gives days alone keeps them days alone while
// the task keeps them at midnight; a time of day makes them date-times.
TEST_P(DayAlone, StaysADayAloneAtMidnight) {
    const DayAloneCase& c = GetParam();
    // The existing to-do is another client's, with VALUE=DATE on both dates. Reading it gives
    // midnight of each day, as the next two checks show.
    const std::string existing = Calendar({std::string("UID:") + kTaskId, "SUMMARY:Pay the rent",
                                           "DTSTART;VALUE=DATE:20270401", "DUE;VALUE=DATE:20270405"});
    TSFTask task = ReadBack(existing);
    EXPECT_EQ(task.StartDate, At(2027, 4, 1, 0, 0, 0));
    EXPECT_EQ(task.EndDate, At(2027, 4, 5, 0, 0, 0));
    task.Progress = 5;
    task.StartDate = c.start;
    task.EndDate = c.end;
    // The edit goes into the existing text. The ASSERT keeps Value() from being read after a
    // failure.
    const TodoResult<std::string> written = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_EQ(LinesNamed(written.Value(), "DTSTART"), Lines{c.startLine}) << written.Value();
    EXPECT_EQ(LinesNamed(written.Value(), "DUE"), Lines{c.dueLine}) << written.Value();
    const TSFTask back = ReadBack(written.Value());
    // Each case must round-trip: what the edited text reads back as equals the dates that were
    // set.
    EXPECT_EQ(back.StartDate, c.start);
    EXPECT_EQ(back.EndDate, c.end);
}

// Dates at midnight stay VALUE=DATE lines, whether unchanged or moved. Any time of day, as 09:30
// and 17:00 here, turns both into date-time lines.
INSTANTIATE_TEST_SUITE_P(
    Dates, DayAlone,
    testing::Values(DayAloneCase{"unchanged", At(2027, 4, 1, 0, 0, 0), At(2027, 4, 5, 0, 0, 0),
                                 "DTSTART;VALUE=DATE:20270401", "DUE;VALUE=DATE:20270405"},
                    DayAloneCase{"moved to other days", At(2027, 4, 2, 0, 0, 0), At(2027, 4, 12, 0, 0, 0),
                                 "DTSTART;VALUE=DATE:20270402", "DUE;VALUE=DATE:20270412"},
                    DayAloneCase{"given a time of day", At(2027, 4, 1, 9, 30, 0), At(2027, 4, 5, 17, 0, 0),
                                 "DTSTART:20270401T093000", "DUE:20270405T170000"}));

// With no existing to-do giving days alone, a new text writes a midnight end as a date-time,
// DUE:20270405T000000, not as VALUE=DATE.
TEST(DayAlone, ATaskOfThePlansAtMidnightIsADateTime) {
    TSFTask task = SampleTask();
    task.EndDate = At(2027, 4, 5, 0, 0, 0);
    EXPECT_EQ(LinesNamed(NewText(task), "DUE"), Lines{"DUE:20270405T000000"});
}

// Each line names a date that cannot exist: month 13, February 30, year 0, hour 25 and December
// 32. Each must fail as OutOfRange, not as any other fault.
TEST(DatesRead, DatesNoCalendarHoldsAreErrors) {
    for (const char* line : {"DTSTART:20261301T000000", "DUE:20260230T120000", "DUE:00000101T000000",
                             "DTSTART:20260302T250000", "DUE;VALUE=DATE:20261232"}) {
        // ReadTodo is used rather than ReadBack, so the failure and its fault can be looked at.
        const TodoResult<TSFTask> task = ReadTodo(Calendar({std::string("UID:") + kTaskId, line}), kProjectId);
        ASSERT_FALSE(task.Ok()) << line;
        EXPECT_EQ(task.Error().fault, TodoFault::OutOfRange) << line << ": " << task.Error().message;
    }
}

}  // namespace
}  // namespace fq::sync::test
