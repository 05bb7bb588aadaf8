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

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

TDateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second, millisecond});
}

struct WrittenCase {
    const char* name;
    TDateTime date;
    const char* start;  // empty: no DTSTART
    const char* due;    // empty: no DUE
    TDateTime readBack;
};

void PrintTo(const WrittenCase& c, std::ostream* out) { *out << c.name; }

Lines Optional(const char* line) { return *line ? Lines{line} : Lines{}; }

class DatesWritten : public testing::TestWithParam<WrittenCase> {};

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

const double kNaN = std::numeric_limits<double>::quiet_NaN();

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

TEST(DatesRead, DatesNoCalendarHoldsAreErrors) {
    for (const char* line : {"DTSTART:20261301T000000", "DUE:20260230T120000", "DUE:00000101T000000",
                             "DTSTART:20260302T250000", "DUE;VALUE=DATE:20261232"}) {
        const TodoResult<TSFTask> task = ReadTodo(Calendar({std::string("UID:") + kTaskId, line}), kProjectId);
        ASSERT_FALSE(task.Ok()) << line;
        EXPECT_EQ(task.Error().fault, TodoFault::OutOfRange) << line << ": " << task.Error().message;
    }
}

}  // namespace
}  // namespace fq::sync::test
