// Date text through the Windows locale functions: its shape, and what a
// person types reads as they mean it. (DateTextSweepWinTest.cpp reads back
// every year.)
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "CrossLocaleCases.h"
#include "TestEnvironment.h"
#include "datetext.h"
#include "datetext_locale_win.h"
#include "datetext_unambiguous.h"
#include "widetext_win.h"

namespace {

using platform::CivilDateTime;
using platform::win::CurrentFormats;
using platform::win::FormatsWithPictures;
using platform::win::LocaleFormats;

// "en-US" stands for a user in the United States with the locale's own
// formats; the test programs' own formats override the user's locale, which
// is en-US here, and so are set aside meanwhile.
class WithUsFormats : public testing::Test {
protected:
    // SetUp asserts the switch to en_US, so a failed switch ends the test before any formats are
    // compared. TearDown puts the test programs' formats back for the tests that follow.
    void SetUp() override { ASSERT_TRUE(fq::test::UseRegionalFormats("en_US")); }
    void TearDown() override { fq::test::UseTestRegionalFormats(); }
};
using DateTextShape = WithUsFormats;
using UserLocaleChange = WithUsFormats;

// The year is always written with four digits: under en-GB the picture dd/MM/yy still gives
// "05/01/2024", and year 24 is zero-padded to "0024".
TEST_F(DateTextShape, IsTheLocalesShortDateWithTheYearInFull) {
    const CivilDateTime value{2024, 1, 5, 14, 7, 9, 0};
    const CivilDateTime early{24, 1, 5, 0, 0, 0, 0};
    EXPECT_EQ(platform::win::FormatDateTime(value, true, *CurrentFormats(L"en-US")), "1/5/2024 2:07:09 PM");
    EXPECT_EQ(platform::win::FormatDateTime(value, true, *CurrentFormats(L"de-DE")), "5.1.2024 14:07:09");
    EXPECT_EQ(platform::win::FormatDateTime(value, true, *CurrentFormats(L"ko-KR")), "2024. 1. 5. PM 2:07:09");
    EXPECT_EQ(platform::win::FormatDateTime(value, false, *CurrentFormats(L"ja-JP")), "2024/1/5");
    EXPECT_EQ(platform::win::FormatDateTime(early, false, *CurrentFormats(L"en-US")), "1/5/0024");
    EXPECT_EQ(platform::win::FormatDateTime(value, false, FormatsWithPictures(L"en-GB", L"dd/MM/yy", L"HH:mm:ss")),
              "05/01/2024");
}

// Years before 1601, which the system does not format, show the weekday of
// their own date.
TEST_F(DateTextShape, EarlyYearsShowTheirOwnWeekday) {
    using namespace std::chrono;
    // These are indexed by weekday::c_encoding, which gives 0 for Sunday.
    static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The picture starts with dddd, so the first word of the text is the weekday name.
    const LocaleFormats formats = FormatsWithPictures(L"en-US", L"dddd M/d/yyyy", L"HH:mm:ss");
    // The dates include a leap day in 1600, a century year divisible by 400, and 1601-01-01, the
    // first year the system formats itself.
    for (const CivilDateTime& value : {CivilDateTime{1066, 10, 14, 0, 0, 0, 0}, CivilDateTime{1, 1, 1, 0, 0, 0, 0},
                                       CivilDateTime{1600, 2, 29, 0, 0, 0, 0}, CivilDateTime{1601, 1, 1, 0, 0, 0, 0}}) {
        // std::chrono's proleptic Gregorian calendar gives an expected weekday that does not
        // depend on the code under test.
        const year_month_day date{year{value.year}, month{static_cast<unsigned>(value.month)},
                                  day{static_cast<unsigned>(value.day)}};
        const std::string dayName = kNames[weekday{sys_days{date}}.c_encoding()];
        const std::string text = platform::win::FormatDateTime(value, false, formats);
        // Everything before the first space is the weekday name that was written.
        EXPECT_EQ(text.substr(0, text.find(' ')), dayName) << text;
    }
}

// value, hasDate and hasTime are only compared when reads is true.
struct ReadCase {
    const char* text;
    bool reads;
    CivilDateTime value;
    bool hasDate;
    bool hasTime;
};

// Combining the fixture with the parameter interface runs every case under the en_US formats.
class ReadingUsText : public WithUsFormats, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingUsText, ReadsOrRefuses) {
    const ReadCase& c = GetParam();
    const auto parsed = platform::win::ParseDateTime(c.text, *CurrentFormats(L"en-US"));
    ASSERT_EQ(parsed.has_value(), c.reads) << c.text;
    if (!c.reads) return;
    EXPECT_EQ(parsed->hasDate, c.hasDate) << c.text;
    EXPECT_EQ(parsed->hasTime, c.hasTime) << c.text;
    EXPECT_EQ(parsed->value, c.value) << c.text;
}

// With the window, "49" becomes 2049, "50" becomes 1950 and "7" becomes 2007. A time alone gets
// the date 1/1/1 with hasDate false. A lone "P" counts as PM. A five-digit year, or trailing text,
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingUsText,
    testing::Values(
        // one or two digits of year take the window that ends in 2049
        ReadCase{"1/5/24", true, {2024, 1, 5, 0, 0, 0, 0}, true, false},
        ReadCase{"1/5/49", true, {2049, 1, 5, 0, 0, 0, 0}, true, false},
        ReadCase{"1/5/50 10:00:00 AM", true, {1950, 1, 5, 10, 0, 0, 0}, true, true},
        ReadCase{"1/5/7", true, {2007, 1, 5, 0, 0, 0, 0}, true, false},
        // three or four digits are the year itself
        ReadCase{"01/05/0024", true, {24, 1, 5, 0, 0, 0, 0}, true, false},
        ReadCase{"1/5/999", true, {999, 1, 5, 0, 0, 0, 0}, true, false},
        ReadCase{"  1/5/2024   2:07:09 pm ", true, {2024, 1, 5, 14, 7, 9, 0}, true, true},
        ReadCase{"1/5/2024 12:00:00 AM", true, {2024, 1, 5, 0, 0, 0, 0}, true, true},
        ReadCase{"1/5/2024 12:30:00 PM", true, {2024, 1, 5, 12, 30, 0, 0}, true, true},
        ReadCase{"2:07:09 P", true, {1, 1, 1, 14, 7, 9, 0}, false, true},
        ReadCase{"", false, {}, false, false}, ReadCase{"   ", false, {}, false, false},
        ReadCase{"tomorrow", false, {}, false, false}, ReadCase{"2/30/2024", false, {}, false, false},
        ReadCase{"13/1/2024", false, {}, false, false}, ReadCase{"1/5/2024 13:00:00 PM", false, {}, false, false},
        ReadCase{"1/5/2024 2:07:09 PM x", false, {}, false, false},
        ReadCase{"1/5/2024 2:07:09 XM", false, {}, false, false},
        ReadCase{"1/5/10000", false, {}, false, false}, ReadCase{"1/5/2024x", false, {}, false, false}));

// Under the MMM picture, the short or the full month name is accepted in any case, while a
// misspelt name is refused.
TEST(ReadingNames, MonthNamesMatchWithoutRegardToCaseInEitherLength) {
    const LocaleFormats formats = FormatsWithPictures(L"en-US", L"dd-MMM-yyyy", L"HH:mm:ss");
    for (const char* text : {"05-Jan-2024", "05-JAN-2024", "05-january-2024"}) {
        const auto parsed = platform::win::ParseDateTime(text, formats);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->value, (CivilDateTime{2024, 1, 5, 0, 0, 0, 0})) << text;
    }
    EXPECT_FALSE(platform::win::ParseDateTime("05-Jab-2024", formats));
}

// The reading ParseLocalDateTime does, under the given locale's formats.
std::optional<platform::ParsedDateTime> ReadUnder(const LocaleFormats& formats, const std::string& text) {
    // The locale's own formats are tried first, with the unambiguous reading as the fallback.
    return platform::ParseInFormatOrUnambiguous(
        text, [&](const std::string& t) { return platform::win::ParseDateTime(t, formats); });
}

// The return after the switch gives an empty name for any value that is not listed.
const wchar_t* LocaleOf(fq::test::Region region) {
    switch (region) {
        case fq::test::Region::US: return L"en-US";
        case fq::test::Region::GB: return L"en-GB";
        case fq::test::Region::DE: return L"de-DE";
    }
    return L"";
}

// For each case, the writer's locale writes the value and the reader's locale reads it back. Same
// expects the original value, NotRead expects a refusal, and any other reading expects readAs.
TEST_F(UserLocaleChange, ReadsWhatAnotherLocaleWroteWhenItReadsOneWay) {
    using fq::test::Reading;
    for (const fq::test::CrossLocaleCase& c : fq::test::CrossLocaleCases()) {
        const LocaleFormats writer = *CurrentFormats(LocaleOf(c.writer));
        const LocaleFormats reader = *CurrentFormats(LocaleOf(c.reader));
        // The time is written unless IsMidnight holds for the value.
        const std::string text = platform::win::FormatDateTime(c.value, !fq::test::IsMidnight(c.value), writer);
        const auto parsed = ReadUnder(reader, text);
        // The trace shows both locales and the text whenever an expectation below fails.
        SCOPED_TRACE(platform::win::Utf8FromWide(LocaleOf(c.writer)) + " wrote '" + text + "', " +
                     platform::win::Utf8FromWide(LocaleOf(c.reader)) + " read it");
        EXPECT_EQ(parsed.has_value(), c.reading != Reading::NotRead);
        if (parsed && c.reading != Reading::NotRead) {
            EXPECT_EQ(parsed->value, c.reading == Reading::Same ? c.value : c.readAs);
        }
    }
}

// Year, day, month: a text both this and year-month-day read is read the
// user's way.
TEST(ReadingOrder, TheUsersOwnFormatWinsWhereBothRead) {
    // "2026/03/04" is 3 April under yyyy/dd/MM, although year-month-day would make it 4 March. The
    // ISO text falls through to the ISO reading. "2026/04/13" has no month 13 in the user's
    // format, so it is read as year-month-day, giving 13 April. "2026/13/13" is a date in neither
    // order.
    const LocaleFormats yearDayMonth = FormatsWithPictures(L"en-US", L"yyyy/dd/MM", L"HH:mm:ss");
    EXPECT_EQ(ReadUnder(yearDayMonth, "2026/03/04 09:30:05")->value, (CivilDateTime{2026, 4, 3, 9, 30, 5, 0}));
    EXPECT_EQ(ReadUnder(yearDayMonth, "2026/14/03")->value, (CivilDateTime{2026, 3, 14, 0, 0, 0, 0}));
    EXPECT_EQ(ReadUnder(yearDayMonth, "2026-03-04T09:30")->value, (CivilDateTime{2026, 3, 4, 9, 30, 0, 0}));
    EXPECT_EQ(ReadUnder(yearDayMonth, "2026/04/13")->value, (CivilDateTime{2026, 4, 13, 0, 0, 0, 0}));
    EXPECT_FALSE(ReadUnder(yearDayMonth, "2026/13/13"));
}

// These read under the user's actual locale: an ISO time with a zone is refused, just as a word
// is.
TEST(UserLocale, ReadsIsoDatesAndGarbageStaysUnread) {
    EXPECT_EQ(platform::ParseLocalDateTime("2026-03-14T09:30:05")->value, (CivilDateTime{2026, 3, 14, 9, 30, 5, 0}));
    EXPECT_FALSE(platform::ParseLocalDateTime("2026-03-14T09:30:05Z"));
    EXPECT_FALSE(platform::ParseLocalDateTime("soon"));
}

// Writing under LOCALE_NAME_USER_DEFAULT must match the plain call, and its text must read back to
// the same value.
TEST(UserLocale, WritesAndReadsWhatTheLocaleFunctionsUse) {
    const CivilDateTime value{2024, 7, 4, 9, 5, 0, 0};
    const std::string text = platform::FormatLocalDateTime(value, true);
    EXPECT_EQ(text, platform::win::FormatDateTime(value, true, *CurrentFormats(LOCALE_NAME_USER_DEFAULT)));
    const auto parsed = platform::ParseLocalDateTime(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->value, value);
}

// This counts from the sys_days epoch, so dates before it give negative values; only comparisons
// are made, so the origin does not matter.
std::chrono::milliseconds SinceMidnightOfYearOne(const CivilDateTime& v) {
    using namespace std::chrono;
    const sys_days date{year{v.year} / month{static_cast<unsigned>(v.month)} / day{static_cast<unsigned>(v.day)}};
    return duration_cast<milliseconds>(date.time_since_epoch()) + hours{v.hour} + minutes{v.minute} +
           seconds{v.second} + milliseconds{v.millisecond};
}

CivilDateTime SystemLocalTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // SYSTEMTIME's fields map in order onto year, month, day, hour, minute, second and
    // millisecond.
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

// The local time lies between two readings of the system's local clock
// taken around it, to the millisecond: over readings a millisecond apart
// its millisecond field takes several values.
TEST(LocalNow, IsTheLocalTimeToTheMillisecond) {
    // Taking one reading before and one after brackets LocalNow between two clock readings.
    const CivilDateTime before = SystemLocalTime();
    const CivilDateTime now = platform::LocalNow();
    const CivilDateTime after = SystemLocalTime();
    ASSERT_TRUE(platform::IsValidCivilDateTime(now));
    EXPECT_LE(SinceMidnightOfYearOne(before), SinceMidnightOfYearOne(now));
    EXPECT_LE(SinceMidnightOfYearOne(now), SinceMidnightOfYearOne(after));
    std::set<int> milliseconds;
    // The loop makes up to 1000 readings, a millisecond apart, and stops once three distinct
    // millisecond values have been seen. A clock that only kept whole seconds would keep returning
    // the same value.
    for (int reading = 0; reading < 1000 && milliseconds.size() < 3; ++reading) {
        milliseconds.insert(platform::LocalNow().millisecond);
        Sleep(1);
    }
    EXPECT_GE(milliseconds.size(), 3u);
}

}  // namespace
