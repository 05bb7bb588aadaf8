// Date text through the Windows locale functions: what is written reads
// back for every year from 1 to 9999, in the locales the system has and in
// shapes no installed locale has. Hundreds of thousands of texts under Wine:
// a program of its own, with a time limit of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "datetext.h"
#include "datetext_locale_win.h"
#include "widetext_win.h"

namespace {

using platform::CivilDateTime;
using platform::win::CurrentFormats;
using platform::win::FormatsWithPictures;
using platform::win::LocaleFormats;

// A different date and time of day for every year, leap days and the
// first and last moments of the calendar included.
std::vector<CivilDateTime> EveryYear() {
    std::vector<CivilDateTime> values;
    for (int year = 1; year <= 9999; ++year)
        values.push_back({year, 1 + year * 7 % 12, 1 + year * 13 % 28, year * 5 % 24, year * 11 % 60, year * 17 % 60, 0});
    for (int year : {4, 400, 1600, 2000, 2024}) values.push_back({year, 2, 29, 12, 0, 0, 0});
    values.push_back({1, 1, 1, 0, 0, 0, 0});
    values.push_back({1600, 12, 31, 23, 59, 59, 0});
    values.push_back({1601, 1, 1, 0, 0, 0, 0});
    values.push_back({9999, 12, 31, 23, 59, 59, 0});
    return values;
}

void ExpectEveryYearReadsBack(const LocaleFormats& formats, const std::string& name) {
    static const std::vector<CivilDateTime> values = EveryYear();
    for (const CivilDateTime& value : values) {
        for (bool withTime : {true, false}) {
            const std::string text = platform::win::FormatDateTime(value, withTime, formats);
            const auto parsed = platform::win::ParseDateTime(text, formats);
            ASSERT_TRUE(parsed) << name << ": '" << text << "' does not read back";
            ASSERT_TRUE(parsed->hasDate) << name << ": " << text;
            ASSERT_EQ(parsed->hasTime, withTime) << name << ": " << text;
            CivilDateTime expected = value;
            if (!withTime) expected.hour = expected.minute = expected.second = 0;
            ASSERT_EQ(parsed->value, expected) << name << ": " << text;
        }
    }
}

// Locales whose default calendar is the Gregorian one, with every order of
// the fields, designators before and after the time and without a blank,
// text around the numbers and unpadded fields.
class InstalledLocale : public testing::TestWithParam<const wchar_t*> {};

TEST_P(InstalledLocale, ReadsBackEveryYear) {
    const LocaleFormats formats = *CurrentFormats(GetParam());
    ASSERT_FALSE(formats.shortDate.empty()) << platform::win::Utf8FromWide(GetParam()) << " is unknown";
    ExpectEveryYearReadsBack(formats, platform::win::Utf8FromWide(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Locales, InstalledLocale,
                         testing::Values(L"en-US", L"en-GB", L"de-DE", L"fr-FR", L"ja-JP", L"ko-KR", L"zh-TW", L"hu-HU",
                                         L"bg-BG", L"fi-FI", L"nl-NL", L"sv-SE", L"tr-TR", L"he-IL", L"el-GR",
                                         L"es-MX", L"ta-IN", L"yo-NG", L"lv-LV", L"sq-AL"));

TEST(UserLocale, ReadsBackEveryYear) {
    ExpectEveryYearReadsBack(*CurrentFormats(LOCALE_NAME_USER_DEFAULT), "the user's locale");
}

struct Pictures {
    const wchar_t* locale;
    const wchar_t* shortDate;
    const wchar_t* time;
};

// Shapes of short date and time that a user may set: two-digit and
// one-digit years, month and day names, quoted text, the era, a one-letter
// designator.
class CustomPictures : public testing::TestWithParam<Pictures> {};

TEST_P(CustomPictures, ReadBackEveryYear) {
    const Pictures& p = GetParam();
    ExpectEveryYearReadsBack(FormatsWithPictures(p.locale, p.shortDate, p.time), platform::win::Utf8FromWide(p.shortDate));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CustomPictures,
    testing::Values(Pictures{L"en-US", L"M/d/yy", L"h:mm:ss tt"}, Pictures{L"en-GB", L"dd/MM/y", L"HH:mm:ss"},
                    Pictures{L"en-US", L"dd-MMM-yyyy", L"hh:mm:ss t"},
                    Pictures{L"en-US", L"dddd, MMMM d, yyyy", L"HH:mm:ss"},
                    Pictures{L"de-DE", L"d. MMMM yy", L"HH:mm:ss 'Uhr'"},
                    Pictures{L"ru-RU", L"d MMMM yyyy", L"H:mm:ss"},
                    Pictures{L"ja-JP", L"yyyy'年'M'月'd'日'", L"H'時'mm'分'ss'秒'"},
                    Pictures{L"en-US", L"'Day' d 'of' M, yyyy g", L"tt h:mm:ss"},
                    Pictures{L"en-US", L"yy.MM.dd", L"HH'h'mm'm'ss's'"}));

}  // namespace
