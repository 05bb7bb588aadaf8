// A task's start and end dates, local date-times, and a to-do's DTSTART and
// DUE.
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DateTime.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TodoReading.h"
#include "TodoTexts.h"

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

// The local time zone of the test, as TZ names it, until the object goes.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : variable_("TZ", zone) { tzset(); }
    ~ScopedTimeZone() { tzset(); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    fq::test::ScopedEnvironmentVariable variable_;
};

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

struct ReadCase {
    const char* name;
    const char* zone;  // the local zone
    std::vector<const char*> lines;
    std::optional<TDateTime> start;
    std::optional<TDateTime> due;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class DatesRead : public testing::TestWithParam<ReadCase> {};

TEST_P(DatesRead, AsLocalTimes) {
    const ReadCase& c = GetParam();
    const ScopedTimeZone zone(c.zone);
    std::string text = std::string("UID:") + kTaskId;
    for (const char* line : c.lines) (text += "\r\n") += line;
    const TSFTask task = ReadBack(Calendar({text}));
    EXPECT_EQ(task.StartDate, c.start.value_or(0.0)) << DateTimeToText(task.StartDate);
    EXPECT_EQ(task.EndDate, c.due.value_or(0.0)) << DateTimeToText(task.EndDate);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DatesRead,
    testing::Values(
        ReadCase{"neither", "Europe/Berlin", {}, std::nullopt, std::nullopt},
        ReadCase{"floating times stand as they are",
                 "America/New_York",
                 {"DTSTART:20260302T093000", "DUE:20260306T174510"},
                 At(2026, 3, 2, 9, 30, 0),
                 At(2026, 3, 6, 17, 45, 10)},
        ReadCase{"a date alone is its midnight",
                 "Europe/Berlin",
                 {"DTSTART;VALUE=DATE:20260302", "DUE;VALUE=DATE:20260307"},
                 At(2026, 3, 2, 0, 0, 0),
                 At(2026, 3, 7, 0, 0, 0)},
        ReadCase{"UTC turned into the local zone, in winter and in summer",
                 "Europe/Berlin",
                 {"DTSTART:20260301T120000Z", "DUE:20260701T120000Z"},
                 At(2026, 3, 1, 13, 0, 0),
                 At(2026, 7, 1, 14, 0, 0)},
        ReadCase{"UTC across midnight into the day before",
                 "America/New_York",
                 {"DUE:20260302T030000Z"},
                 std::nullopt,
                 At(2026, 3, 1, 22, 0, 0)},
        ReadCase{"a known zone turned into the local one",
                 "Europe/Berlin",
                 {"DTSTART;TZID=Asia/Tokyo:20260302T050000"},
                 At(2026, 3, 1, 21, 0, 0),
                 std::nullopt},
        ReadCase{"a zone libical does not know is taken as it stands",
                 "Europe/Berlin",
                 {"DTSTART;TZID=Nowhere/Atlantis:20260302T050000"},
                 At(2026, 3, 2, 5, 0, 0),
                 std::nullopt},
        ReadCase{"a duration after the start is the end",
                 "Europe/Berlin",
                 {"DTSTART:20260302T093000", "DURATION:P2DT1H"},
                 At(2026, 3, 2, 9, 30, 0),
                 At(2026, 3, 4, 10, 30, 0)},
        ReadCase{"UTC before 1902, which libical's own moments do not reach",
                 "UTC",
                 {"DTSTART:18500101T120000Z"},
                 At(1850, 1, 1, 12, 0, 0),
                 std::nullopt}));

// A zone the calendar defines itself, under a name no zone database has.
TEST(DatesRead, InAZoneTheCalendarDefinesAreTurnedIntoTheLocalOne) {
    const ScopedTimeZone zone("UTC");
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Office Time\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
        "TZOFFSETFROM:+0500\r\nTZOFFSETTO:+0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VTODO\r\nUID:" +
        std::string(kTaskId) +
        "\r\nDTSTART;TZID=Office Time:20260302T120000\r\nDUE;TZID=\"Office Time\":20260302T030000\r\n"
        "END:VTODO\r\nEND:VCALENDAR\r\n";
    const TSFTask task = ReadBack(text);
    EXPECT_EQ(task.StartDate, At(2026, 3, 2, 7, 0, 0)) << DateTimeToText(task.StartDate);
    EXPECT_EQ(task.EndDate, At(2026, 3, 1, 22, 0, 0)) << DateTimeToText(task.EndDate);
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
