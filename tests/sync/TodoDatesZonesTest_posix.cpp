// A to-do's DTSTART and DUE read into the local time zone, as TZ names it.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "DateTime.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TodoReading.h"
#include "TodoTexts.h"

namespace fq::sync::test {
namespace {

// The local time zone of the test, as TZ names it, until the object goes.
class ScopedTimeZone {
public:
    // The member is built first and sets TZ. tzset then has the C library reread TZ, so local-time
    // conversions during the test use the named zone.
    explicit ScopedTimeZone(const char* zone) : variable_("TZ", zone) { tzset(); }
    ~ScopedTimeZone() { tzset(); }
    // Copies are deleted, so one object alone sets and later restores TZ.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    fq::test::ScopedEnvironmentVariable variable_;
};

// The same helper as in the other date tests. Each file's anonymous namespace needs its own copy.
TDateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second, millisecond});
}

// One reading case. The lines follow the UID inside the to-do. An absent start or due means the
// property is not given, and the task's date is then expected as 0.0.
struct ReadCase {
    const char* name;
    const char* zone;  // the local zone
    std::vector<const char*> lines;
    std::optional<TDateTime> start;
    std::optional<TDateTime> due;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class DatesRead : public testing::TestWithParam<ReadCase> {};

// The zone object lives until the end of the test, so the parse runs under the case's TZ.
TEST_P(DatesRead, AsLocalTimes) {
    const ReadCase& c = GetParam();
    const ScopedTimeZone zone(c.zone);
    std::string text = std::string("UID:") + kTaskId;
    // A line end goes before each given line, so UID and every property stand on lines of their
    // own in the one string passed to Calendar.
    for (const char* line : c.lines) (text += "\r\n") += line;
    const TSFTask task = ReadBack(Calendar({text}));
    // value_or(0.0) turns a missing expectation into the task's value for no date.
    EXPECT_EQ(task.StartDate, c.start.value_or(0.0)) << DateTimeToText(task.StartDate);
    EXPECT_EQ(task.EndDate, c.due.value_or(0.0)) << DateTimeToText(task.EndDate);
}

// Worked offsets: Berlin is UTC+1 in March and UTC+2 in July, so 12:00Z gives 13:00 and 14:00. New
// York is UTC-5 on 2026-03-02, so 03:00Z gives 22:00 the day before. Tokyo's 05:00 at +9 is
// 20:00Z, which is 21:00 on 03-01 in Berlin. P2DT1H after 03-02 09:30 ends on 03-04 at 10:30.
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
    // The local zone is UTC, so only the calendar's own +0500 zone moves the times. 12:00 becomes
    // 07:00, and 03:00 on 03-02 becomes 22:00 on 03-01. DTSTART names the zone unquoted, while DUE
    // names it in quotes.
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

}  // namespace
}  // namespace fq::sync::test
