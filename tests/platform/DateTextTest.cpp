// Date text in the user's regional format: what is written reads back to the
// second, for every year and every shape of short date and time.
#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "CrossLocaleCases.h"
#include "datetext.h"
#include "datetext_patterns.h"
#include "datetext_unambiguous.h"

namespace {

using platform::CivilDateTime;
using platform::posix::DateTimeFormats;

// A label for failure messages, together with the short-date and time formats it names.
struct NamedFormats {
    const char* name;
    DateTimeFormats formats;
};

// The short date and time formats of a range of locales, as nl_langinfo
// gives them: two- and four-digit years, every field order, 12-hour clocks,
// composite conversions and text around the numbers.
const std::vector<NamedFormats> kFormats = {
    {"C", {"%m/%d/%y", "%H:%M:%S"}},
    {"en_US", {"%m/%d/%Y", "%r"}},
    {"en_GB", {"%d/%m/%y", "%T"}},
    {"de_DE", {"%d.%m.%Y", "%T"}},
    {"ja_JP", {"%Y年%m月%d日", "%H時%M分%S秒"}},
    {"ISO", {"%F", "%T"}},
    {"composite", {"%D", "%I:%M:%S %p"}},
    {"unpadded", {"%-d/%-m/%y", "%-H:%M:%S"}},
};

// Values near the edges: a leap day, the years either side of 1969 and 2068 for two-digit
// readings, years of three, two and one digits, and the first and last moments of years 1 to 9999.
const std::vector<CivilDateTime> kValues = {
    {2024, 1, 5, 10, 30, 15, 0},  {2024, 2, 29, 23, 59, 59, 0}, {1999, 12, 31, 0, 0, 1, 0},
    {1969, 1, 1, 12, 0, 0, 0},    {1968, 12, 31, 0, 0, 0, 0},   {2068, 7, 4, 12, 30, 0, 0},
    {2069, 1, 1, 1, 2, 3, 0},     {1850, 3, 15, 8, 5, 9, 0},    {2100, 6, 1, 13, 14, 15, 0},
    {1066, 10, 14, 9, 0, 0, 0},   {999, 1, 1, 0, 0, 0, 0},      {99, 5, 5, 5, 5, 5, 0},
    {1, 1, 1, 0, 0, 0, 0},        {9999, 12, 31, 23, 59, 59, 0}, {1899, 12, 30, 0, 0, 0, 0},
};

// For every format and every value, with time and without, writing then reading must give the
// value back, with its time fields zeroed when only the date was written. Formats with %y pass as
// well, because the year is written in full, as the next test shows.
TEST(DateText, EveryValueReadsBackInEveryFormat) {
    for (const NamedFormats& f : kFormats) {
        for (const CivilDateTime& value : kValues) {
            for (bool withTime : {true, false}) {
                const std::string text = platform::posix::FormatDateTime(value, withTime, f.formats);
                const auto parsed = platform::posix::ParseDateTime(text, f.formats);
                ASSERT_TRUE(parsed) << f.name << ": '" << text << "' does not read back";
                EXPECT_TRUE(parsed->hasDate) << f.name << ": " << text;
                EXPECT_EQ(parsed->hasTime, withTime) << f.name << ": " << text;
                CivilDateTime expected = value;
                if (!withTime) expected.hour = expected.minute = expected.second = 0;
                EXPECT_EQ(parsed->value, expected) << f.name << ": " << text;
            }
        }
    }
}

// kFormats[0] is C with %m/%d/%y, yet 2024 comes out in four digits and year 24 as 0024.
// kFormats[1] with %r writes 14:07 as 02:07:09 PM. kFormats[3] is de_DE, and kFormats[4] is ja_JP,
// written here without the time.
TEST(DateText, WritesTheLocaleShapeWithTheYearInFull) {
    const CivilDateTime value{2024, 1, 5, 14, 7, 9, 0};
    const CivilDateTime early{24, 1, 5, 0, 0, 0, 0};
    EXPECT_EQ(platform::posix::FormatDateTime(value, true, kFormats[0].formats), "01/05/2024 14:07:09");
    EXPECT_EQ(platform::posix::FormatDateTime(value, true, kFormats[1].formats), "01/05/2024 02:07:09 PM");
    EXPECT_EQ(platform::posix::FormatDateTime(value, true, kFormats[3].formats), "05.01.2024 14:07:09");
    EXPECT_EQ(platform::posix::FormatDateTime(value, false, kFormats[4].formats), "2024年01月05日");
    EXPECT_EQ(platform::posix::FormatDateTime(early, false, kFormats[0].formats), "01/05/0024");
}

// What a reading gave, in full, for comparing two readings.
std::string Described(const std::optional<platform::ParsedDateTime>& parsed) {
    // An absent reading gives "nothing"; otherwise every field and both flags, so a mismatch shows
    // as two differing strings.
    if (!parsed) return "nothing";
    const CivilDateTime& v = parsed->value;
    return std::to_string(v.year) + "-" + std::to_string(v.month) + "-" + std::to_string(v.day) + " " +
           std::to_string(v.hour) + ":" + std::to_string(v.minute) + ":" + std::to_string(v.second) + "." +
           std::to_string(v.millisecond) + (parsed->hasDate ? " date" : "") + (parsed->hasTime ? " time" : "");
}

// A text in the very form the writer writes is read without the patterns;
// every text, written so or not, reads as the patterns alone read it.
TEST(DateText, TheWrittenFormReadsAsThePatternsReadIt) {
    // Hand-picked texts: fields out of range, hour 24 and second 60 or 61, years below 100, spaces
    // and tabs in odd places, AM/PM variants, other locales' shapes, and empty and blank text.
    std::vector<std::string> texts = {
        "13/05/2024 10:30:15", "02/30/2024 10:30:15", "00/05/2024 10:30:15", "01/00/2024 00:00:00",
        "01/05/2024 24:00:00", "01/05/2024 23:60:00", "01/05/2024 23:59:60", "01/05/2024 23:59:61",
        "01/05/0099 10:30:15", "01/05/0100 10:30:15", "01/05/0000", "01/05/0099", "01/05/2024 10:30:15 ",
        " 01/05/2024 10:30:15", "01/05/2024  10:30:15", "01/05/2024 10:30:1", "1/05/2024 10:30:15",
        "01/05/2024 10:30:15 PM", "01/05/2024 12:30:15 am", "01/05/2024 00:30:15 AM", "01/05/2024 13:30:15 PM",
        "01/05/2024 09:30:15PM", "01/05/2024 09:30:15 XM", "01/05/2024 09:30:15 P", "2024-01-05 10:30:15",
        "05.01.2024 10:30:15", "2024年01月05日 10時30分15秒", "01/05/2024", "01/05/2024 10:30",
        "01/05/20245 10:30:15", "01/05/2024 10:30:150", "01/05/2024 10:30:15x", "", " ", "01/05/2024\t10:30:15",
    };
    // Each written text yields three texts: the text itself, the text without its last character,
    // and the text with its middle character changed to '9', or to '0' if it was '9'. For
    // "01/05/2024" the middle index is 5, the second slash, giving "01/0592024".
    for (const NamedFormats& f : kFormats) {
        for (const CivilDateTime& value : kValues) {
            for (bool withTime : {true, false}) {
                const std::string text = platform::posix::FormatDateTime(value, withTime, f.formats);
                texts.push_back(text);
                texts.push_back(text.substr(0, text.size() - 1));
                std::string changed = text;
                changed[text.size() / 2] = changed[text.size() / 2] == '9' ? '0' : '9';
                texts.push_back(changed);
            }
        }
    }
    // Every format reads every text, including texts written by the other formats. The direct
    // reading must match the pattern reading field for field, refusals included.
    for (const NamedFormats& f : kFormats) {
        for (const std::string& text : texts) {
            EXPECT_EQ(Described(platform::posix::ParseDateTime(text, f.formats)),
                      Described(platform::posix::ParseDateTimeByPatterns(text, f.formats)))
                << f.name << ": '" << text << "'";
        }
    }
}

// Whether the text must read, and if so the value it gives and which parts it had.
struct ReadCase {
    const char* text;
    bool reads;
    CivilDateTime value;
    bool hasDate;
    bool hasTime;
};

class ReadingCText : public testing::TestWithParam<ReadCase> {};

// Reads with the C formats. For a time alone, only hour, minute and second are compared, and the
// date fields are left unchecked.
TEST_P(ReadingCText, ReadsOrRefuses) {
    const ReadCase& c = GetParam();
    const auto parsed = platform::posix::ParseDateTime(c.text, kFormats[0].formats);
    ASSERT_EQ(parsed.has_value(), c.reads) << c.text;
    if (!c.reads) return;
    EXPECT_EQ(parsed->hasDate, c.hasDate);
    EXPECT_EQ(parsed->hasTime, c.hasTime);
    if (c.hasDate) {
        EXPECT_EQ(parsed->value, c.value);
    } else {
        EXPECT_EQ(parsed->value.hour, c.value.hour);
        EXPECT_EQ(parsed->value.minute, c.value.minute);
        EXPECT_EQ(parsed->value.second, c.value.second);
    }
}

// With %y, "69" reads as 1969 and "7" as 2007, but "0024" stays year 24. Refusals include 30
// February, month 13, hour 25, trailing text and a five-digit year.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingCText,
    testing::Values(
        // two-digit years, as a person types them, take the century window
        ReadCase{"01/05/24", true, {2024, 1, 5, 0, 0, 0, 0}, true, false},
        ReadCase{"01/05/69 10:00:00", true, {1969, 1, 5, 10, 0, 0, 0}, true, true},
        ReadCase{"1/5/7", true, {2007, 1, 5, 0, 0, 0, 0}, true, false},
        // a year written in four digits is that year
        ReadCase{"01/05/0024", true, {24, 1, 5, 0, 0, 0, 0}, true, false},
        ReadCase{"  01/05/2024 10:30:15  ", true, {2024, 1, 5, 10, 30, 15, 0}, true, true},
        ReadCase{"10:30:15", true, {1, 1, 1, 10, 30, 15, 0}, false, true},
        ReadCase{"", false, {}, false, false}, ReadCase{"   ", false, {}, false, false},
        ReadCase{"tomorrow", false, {}, false, false}, ReadCase{"02/30/2024", false, {}, false, false},
        ReadCase{"13/01/2024", false, {}, false, false}, ReadCase{"01/05/2024 25:00:00", false, {}, false, false},
        ReadCase{"01/05/2024 10:30:15 x", false, {}, false, false},
        ReadCase{"01/05/10000", false, {}, false, false}, ReadCase{"01/05/2024x", false, {}, false, false}));

// The user's own locale, generated by the test command: a four-digit and a
// two-digit short date.
class UserLocale : public testing::TestWithParam<const char*> {
protected:
    // setlocale returns null when the locale is not installed, and the test stops there. TearDown
    // puts LC_TIME back to C.UTF-8 so the next test does not run under this locale.
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_TIME, GetParam()), nullptr)
            << GetParam() << " is not generated; the README's test command generates it";
    }
    void TearDown() override { std::setlocale(LC_TIME, "C.UTF-8"); }
};

// FormatLocalDateTime and ParseLocalDateTime follow the current LC_TIME, which SetUp has set. Each
// value, written with its time, must read back whole.
TEST_P(UserLocale, ReadsBackWhatItWrites) {
    for (const CivilDateTime& value : kValues) {
        const std::string text = platform::FormatLocalDateTime(value, true);
        const auto parsed = platform::ParseLocalDateTime(text);
        ASSERT_TRUE(parsed) << GetParam() << ": " << text;
        EXPECT_EQ(parsed->value, value) << GetParam() << ": " << text;
    }
}

// Each locale runs both UserLocale tests.
INSTANTIATE_TEST_SUITE_P(Locales, UserLocale, testing::Values("C.UTF-8", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"));

// The reader made once for a plan's many dates reads every text as the
// reading of one text does: what the locale writes, with and without the
// time, and what it reads only by its patterns, the forms every locale reads
// alike, or not at all.
TEST_P(UserLocale, TheReaderForManyDatesReadsAsOneDateIsRead) {
    // The fixed texts cover other locales' shapes, ISO with a T, impossible dates and times,
    // trailing text and a 12-hour time. The loop adds what this locale writes for every value,
    // with and without the time.
    std::vector<std::string> texts = {"",           "   ",        "tomorrow",           "2026-03-14T21:30:05",
                                      "14/03/2026", "03/14/2026", "04/03/2026 21:30:05", " 05.01.2024 14:07:09 ",
                                      "5.1.24",     "1/5/7",      "01/05/0024",         "02/30/2024",
                                      "10:30:15",   "25:00:00",   "01/05/2024 10:30:15 x", "03/14/2026 09:30:05 PM"};
    for (const CivilDateTime& value : kValues)
        for (bool withTime : {true, false}) texts.push_back(platform::FormatLocalDateTime(value, withTime));
    // Made after SetUp has set the locale, so it is made under this parameter's locale.
    const platform::LocalDateTimeReader reader;
    for (const std::string& text : texts) {
        const auto once = platform::ParseLocalDateTime(text);
        const auto many = reader.Read(text.c_str());
        // Both readings must agree on whether the text reads at all before their parts are
        // compared.
        ASSERT_EQ(many.has_value(), once.has_value()) << GetParam() << ": '" << text << "'";
        if (!once) continue;
        EXPECT_EQ(many->hasDate, once->hasDate) << GetParam() << ": " << text;
        EXPECT_EQ(many->hasTime, once->hasTime) << GetParam() << ": " << text;
        EXPECT_EQ(many->value, once->value) << GetParam() << ": " << text;
    }
}

// The 12-hour clock is read without strptime: it reads what strptime reads,
// under the user's locale, and refuses what it refuses.
TEST(TwelveHourClock, ReadsWhatTheCLibraryReads) {
    // strptime's %r follows LC_TIME, so en_US is set first.
    ASSERT_NE(std::setlocale(LC_TIME, "en_US.UTF-8"), nullptr);
    const DateTimeFormats usFormats{"%m/%d/%Y", "%r"};
    for (const char* text : {"03/14/2026 09:30:05 PM", "03/14/2026 09:30:05 AM", "03/14/2026 12:00:00 AM",
                             "03/14/2026 12:00:00 PM", "03/14/2026 12:59:59 pm", "03/14/2026 01:00:00 Am",
                             "03/14/2026 9:30:05PM", "03/14/2026 09:30:05   PM", " 03/14/2026 09:30:05 PM ",
                             "03/14/2026 13:30:05 PM", "03/14/2026 00:30:05 AM", "03/14/2026 09:30:05 XM",
                             "03/14/2026 09:30:05", "03/14/2026 09:30:05 P", "03/14/2026 09:30:05 PMX",
                             "03/14/2026 09:30 PM"}) {
        // The tm starts zeroed apart from the day of month, which is set to 1. The library counts
        // as reading the text when strptime consumes all of it, trailing spaces aside.
        std::tm expected{};
        expected.tm_mday = 1;
        const char* end = strptime(text, "%m/%d/%Y %r", &expected);
        while (end != nullptr && *end == ' ') ++end;
        // A null return, or any character left over, is a refusal. ParseDateTime counts as reading
        // only if it found a time.
        const bool libraryReads = end != nullptr && *end == '\0';
        const auto parsed = platform::posix::ParseDateTime(text, usFormats);
        ASSERT_EQ(parsed.has_value() && parsed->hasTime, libraryReads) << text;
        if (!libraryReads) continue;
        // tm_year counts from 1900 and tm_mon from 0, hence the additions.
        EXPECT_EQ(parsed->value, (CivilDateTime{expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                                                expected.tm_hour, expected.tm_min, expected.tm_sec, 0}))
            << text;
    }
    // Restores the locale the other tests expect.
    std::setlocale(LC_TIME, "C.UTF-8");
}

// Gives the locale name of each region. The return after the switch covers a value outside the
// three enumerators.
const char* LocaleOf(fq::test::Region region) {
    switch (region) {
        case fq::test::Region::US: return "en_US.UTF-8";
        case fq::test::Region::GB: return "en_GB.UTF-8";
        case fq::test::Region::DE: return "de_DE.UTF-8";
    }
    return "C.UTF-8";
}

// For each writer and reader pair: the writer's locale writes the value, leaving out the time when
// it is midnight, and the reader's locale reads the text. LC_TIME goes back to C.UTF-8 before any
// check. A NotRead case must give nothing; otherwise the value read must be the original for Same
// and readAs for OwnFormat.
TEST(UserLocaleChange, ReadsWhatAnotherLocaleWroteWhenItReadsOneWay) {
    using fq::test::Reading;
    for (const fq::test::CrossLocaleCase& c : fq::test::CrossLocaleCases()) {
        ASSERT_NE(std::setlocale(LC_TIME, LocaleOf(c.writer)), nullptr) << LocaleOf(c.writer);
        const std::string text = platform::FormatLocalDateTime(c.value, !fq::test::IsMidnight(c.value));
        ASSERT_NE(std::setlocale(LC_TIME, LocaleOf(c.reader)), nullptr) << LocaleOf(c.reader);
        const auto parsed = platform::ParseLocalDateTime(text);
        std::setlocale(LC_TIME, "C.UTF-8");
        SCOPED_TRACE(std::string(LocaleOf(c.writer)) + " wrote '" + text + "', " + LocaleOf(c.reader) + " read it");
        EXPECT_EQ(parsed.has_value(), c.reading != Reading::NotRead);
        if (parsed && c.reading != Reading::NotRead) {
            EXPECT_EQ(parsed->value, c.reading == Reading::Same ? c.value : c.readAs);
        }
    }
}

// Year, day, month: a text both this and year-month-day read is read the
// user's way.
TEST(ReadingOrder, TheUsersOwnFormatWinsWhereBothRead) {
    // Year/day/month acts as the user's format, and ParseInFormatOrUnambiguous is given a callback
    // that reads that way.
    const DateTimeFormats yearDayMonth{"%Y/%d/%m", "%H:%M:%S"};
    const auto read = [&](const std::string& text) {
        return platform::ParseInFormatOrUnambiguous(
            text, [&](const std::string& t) { return platform::posix::ParseDateTime(t, yearDayMonth); });
    };
    // 03/04 reads both ways, and the user's format makes it day 3, month 4.
    EXPECT_EQ(read("2026/03/04 09:30:05")->value, (CivilDateTime{2026, 4, 3, 9, 30, 5, 0}));
    // Only the user's format reads 14/03, as 14 March.
    EXPECT_EQ(read("2026/14/03")->value, (CivilDateTime{2026, 3, 14, 0, 0, 0, 0}));
    // The user's format does not read ISO with a T, so the year-month-day reading gives 4 March.
    EXPECT_EQ(read("2026-03-04T09:30")->value, (CivilDateTime{2026, 3, 4, 9, 30, 0, 0}));
    // The user's reading would need month 13, so the year-month-day reading must give 13 April.
    EXPECT_EQ(read("2026/04/13")->value, (CivilDateTime{2026, 4, 13, 0, 0, 0, 0}));
    // Month 13 either way, so the text must not read.
    EXPECT_FALSE(read("2026/13/13"));
}

// de_DE writes day first with dots. LC_TIME is restored before the check, so a failing check does
// not leave it set.
TEST(UserLocaleShape, GermanShortDateWithTime) {
    ASSERT_NE(std::setlocale(LC_TIME, "de_DE.UTF-8"), nullptr);
    const std::string text = platform::FormatLocalDateTime({2024, 1, 5, 14, 7, 9, 0}, true);
    std::setlocale(LC_TIME, "C.UTF-8");
    EXPECT_EQ(text, "05.01.2024 14:07:09");
}

}  // namespace
