// The date texts every regional format reads alike: ISO 8601 and numeric
// dates that only one order of day, month and year makes a date of; and
// the user's own format before them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "datetext_unambiguous.h"

namespace {

using platform::CivilDateTime;
using platform::ParsedDateTime;

// Case pairs one text with what ParseUnambiguousDateTime must return for it. An empty value means
// the text must be refused, and hasTime says whether the accepted text carried a time. PrintTo
// makes gtest name a case by its quoted text rather than by its bytes.
struct Case {
    const char* text;
    std::optional<CivilDateTime> value;  // nothing: not read
    // It defaults to false, so a date-only case needs just the text and the value.
    bool hasTime = false;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << '\'' << c.text << '\''; }
};

class UnambiguousText : public testing::TestWithParam<Case> {};

// Whether a value is returned is checked first, and ASSERT ends the test on a mismatch, so parsed
// is only dereferenced when it holds a value. Every accepted text in these suites carries a date,
// so hasDate must always be true.
TEST_P(UnambiguousText, ReadsOrRefuses) {
    const Case& c = GetParam();
    const auto parsed = platform::ParseUnambiguousDateTime(c.text);
    ASSERT_EQ(parsed.has_value(), c.value.has_value());
    if (!c.value) return;
    EXPECT_EQ(parsed->value, *c.value);
    EXPECT_TRUE(parsed->hasDate);
    EXPECT_EQ(parsed->hasTime, c.hasTime);
}

// This names the third field of Case, so a bare true in a case list reads as "has a time".
constexpr bool kTime = true;

// The accepted shapes are: a date alone; or a date followed by T, t or a space and then hh:mm,
// hh:mm:ss, or hh:mm:ss with a '.' or ',' fraction. Blanks around the text are allowed, and years
// run from 1 to 9999. The fraction may have any number of digits and is cut off whole, so
// "05.123456789012" gives second 5 and millisecond 0. Refused are a zone suffix, single-digit
// fields, hour 24, second 60, a sign and the compact form.
INSTANTIATE_TEST_SUITE_P(
    Iso8601, UnambiguousText,
    testing::Values(Case{"2026-03-14", CivilDateTime{2026, 3, 14, 0, 0, 0, 0}},
                    Case{"2026-03-14T09:30", CivilDateTime{2026, 3, 14, 9, 30, 0, 0}, kTime},
                    Case{"2026-03-14T09:30:05", CivilDateTime{2026, 3, 14, 9, 30, 5, 0}, kTime},
                    Case{"2026-03-14 09:30:05", CivilDateTime{2026, 3, 14, 9, 30, 5, 0}, kTime},
                    Case{"  2026-03-14t23:59:59  ", CivilDateTime{2026, 3, 14, 23, 59, 59, 0}, kTime},
                    Case{"0001-01-01", CivilDateTime{1, 1, 1, 0, 0, 0, 0}},
                    Case{"9999-12-31T23:59:59", CivilDateTime{9999, 12, 31, 23, 59, 59, 0}, kTime},
                    Case{"2024-02-29T00:00", CivilDateTime{2024, 2, 29, 0, 0, 0, 0}, kTime},
                    // a fraction of a second is dropped, not rounded
                    Case{"2026-03-14T09:30:05.999", CivilDateTime{2026, 3, 14, 9, 30, 5, 0}, kTime},
                    Case{"2026-03-14 09:30:05,5", CivilDateTime{2026, 3, 14, 9, 30, 5, 0}, kTime},
                    Case{"2026-03-14T09:30:05.123456789012", CivilDateTime{2026, 3, 14, 9, 30, 5, 0}, kTime},
                    // zones are not read: the values are local times
                    Case{"2026-03-14T09:30Z", std::nullopt}, Case{"2026-03-14T09:30:05z", std::nullopt},
                    Case{"2026-03-14T09:30:05+01:00", std::nullopt}, Case{"2026-03-14 09:30:05 -0500", std::nullopt},
                    Case{"2026-03-14Z", std::nullopt}, Case{"2026-03-14+01:00", std::nullopt},
                    // broken or out of range
                    Case{"2026-02-30", std::nullopt}, Case{"2026-13-01", std::nullopt}, Case{"0000-01-01", std::nullopt},
                    Case{"2026-03-14T", std::nullopt}, Case{"2026-03-14T09", std::nullopt},
                    Case{"2026-03-14T09:3", std::nullopt}, Case{"2026-03-14T09:30:5", std::nullopt},
                    Case{"2026-03-14T09:30:05.", std::nullopt}, Case{"2026-03-14T24:00", std::nullopt},
                    Case{"2026-03-14T23:60", std::nullopt}, Case{"2026-03-14T23:59:60", std::nullopt},
                    Case{"2026-03-14T 09:30", std::nullopt}, Case{"2026-03-14 09:30:05 x", std::nullopt},
                    Case{"+2026-03-14", std::nullopt}, Case{"20260314", std::nullopt},
                    Case{"2026-03-1409:30", std::nullopt}));

// A numeric date is read when its fields make a valid date in only one order, or when both orders
// give the same date. "04/03/2026" could be 4 March or 3 April, so it is refused; in "13/12/2026"
// and "12/13/2026" only one order makes a valid date. A year written first is read as
// year-month-day, so "2026/3/4" is 4 March. The year needs four digits and both separators must
// match. With AM/PM, in any case, 12 AM becomes hour 0, 12 PM stays 12 and 9:30pm becomes 21.
INSTANTIATE_TEST_SUITE_P(
    NumericDates, UnambiguousText,
    testing::Values(Case{"14/03/2026 09:30:05", CivilDateTime{2026, 3, 14, 9, 30, 5, 0}, kTime},
                    Case{"03/14/2026 09:30:05 PM", CivilDateTime{2026, 3, 14, 21, 30, 5, 0}, kTime},
                    Case{"3/14/2026 9:30:05pm", CivilDateTime{2026, 3, 14, 21, 30, 5, 0}, kTime},
                    Case{"3/14/2026 12:00:00 AM", CivilDateTime{2026, 3, 14, 0, 0, 0, 0}, kTime},
                    Case{"3/14/2026 12:30 Pm", CivilDateTime{2026, 3, 14, 12, 30, 0, 0}, kTime},
                    Case{"14.3.2026", CivilDateTime{2026, 3, 14, 0, 0, 0, 0}},
                    Case{"31-12-1850 23:59:59", CivilDateTime{1850, 12, 31, 23, 59, 59, 0}, kTime},
                    Case{"2026/3/4 8:05", CivilDateTime{2026, 3, 4, 8, 5, 0, 0}, kTime},
                    Case{"2026.03.04", CivilDateTime{2026, 3, 4, 0, 0, 0, 0}},
                    Case{"13/12/2026", CivilDateTime{2026, 12, 13, 0, 0, 0, 0}},
                    Case{"12/13/2026", CivilDateTime{2026, 12, 13, 0, 0, 0, 0}},
                    // the same date in either order
                    Case{"12/12/2026 07:00", CivilDateTime{2026, 12, 12, 7, 0, 0, 0}, kTime},
                    Case{"29.02.2024", CivilDateTime{2024, 2, 29, 0, 0, 0, 0}},
                    // two dates: not read
                    Case{"04/03/2026", std::nullopt}, Case{"04.03.2026 09:30:05", std::nullopt},
                    Case{"1-2-2026", std::nullopt}, Case{"12/11/2026 11:00 PM", std::nullopt},
                    // no date, or no full year, or not one separator
                    Case{"30/02/2026", std::nullopt}, Case{"14/13/2026", std::nullopt},
                    Case{"03/14/26", std::nullopt}, Case{"14/03/026", std::nullopt},
                    Case{"14/03/20260", std::nullopt}, Case{"2026/03-14", std::nullopt},
                    Case{"14 /03/2026", std::nullopt}, Case{"14//2026", std::nullopt},
                    Case{"14:03:2026", std::nullopt},
                    // a time that is not a 24-hour or a 12-hour one
                    Case{"3/14/2026 13:00 PM", std::nullopt}, Case{"3/14/2026 0:30 AM", std::nullopt},
                    Case{"3/14/2026 9:30 XM", std::nullopt}, Case{"3/14/2026 9:30 AMX", std::nullopt},
                    Case{"3/14/2026 9:30 AM PM", std::nullopt}, Case{"3/14/2026 9.30", std::nullopt},
                    Case{"3/14/2026 AM", std::nullopt},
                    // a time alone, nothing, and words
                    Case{"09:30:05", std::nullopt}, Case{"", std::nullopt}, Case{"   ", std::nullopt},
                    Case{"soon", std::nullopt}, Case{"14 March 2026", std::nullopt}));

// A regional format that stands for any: it reads "mine" and 2026-03-14,
// the latter as a date of its own.
std::optional<ParsedDateTime> ReadMine(const std::string& text) {
    // "2026-03-14" is also a valid ISO date, so the reader that answers can be told apart by its
    // value: this format returns 1999-09-09 instead.
    if (text != "mine" && text != "2026-03-14") return std::nullopt;
    // The result has both flags set and a value no test text spells out.
    return ParsedDateTime{{1999, 9, 9, 9, 9, 9, 0}, true, true};
}

// The format is asked first, and its answer stands even for an ISO text it also reads. Only when
// it refuses is the text read unambiguously, so "2026-03-15" gives 15 March. A text neither reader
// accepts stays unread.
TEST(ReadingOrder, TheFormatDecidesWhatItReadsAndTheRestIsReadAlike) {
    EXPECT_EQ(platform::ParseInFormatOrUnambiguous("mine", ReadMine)->value, (CivilDateTime{1999, 9, 9, 9, 9, 9, 0}));
    EXPECT_EQ(platform::ParseInFormatOrUnambiguous("2026-03-14", ReadMine)->value,
              (CivilDateTime{1999, 9, 9, 9, 9, 9, 0}));
    EXPECT_EQ(platform::ParseInFormatOrUnambiguous("2026-03-15", ReadMine)->value,
              (CivilDateTime{2026, 3, 15, 0, 0, 0, 0}));
    EXPECT_FALSE(platform::ParseInFormatOrUnambiguous("04/03/2026", ReadMine));
}

}  // namespace
