// The rules the task dialog makes, as texts and back; the texts of other
// rules are not taken for one of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RepeatRule.h"

namespace fq::recurrence {
namespace {

// Day indices count from Monday as 0, as the table shows: {0, 3} writes BYDAY=MO,TH and all seven
// write MO through SU. An empty set writes plain FREQ=WEEKLY.
RepeatRule Weekly(std::initializer_list<int> days, int interval = 1) {
    RepeatRule rule;
    rule.frequency = Frequency::Weekly;
    rule.interval = interval;
    for (const int day : days) rule.weekdays[static_cast<std::size_t>(day)] = true;
    return rule;
}

// An interval of 1 is left out of the text, so only larger values write INTERVAL.
RepeatRule Of(Frequency frequency, int interval = 1) {
    RepeatRule rule;
    rule.frequency = frequency;
    rule.interval = interval;
    return rule;
}

// A day of 0 writes plain FREQ=MONTHLY, and the table names that case the start's day.
RepeatRule Monthly(int day) {
    RepeatRule rule = Of(Frequency::Monthly);
    rule.monthDay = day;
    return rule;
}

RepeatRule EndingAfter(RepeatRule rule, int count) {
    rule.ending = Ending::AfterCount;
    rule.count = count;
    return rule;
}

// The until is stored at midnight, yet the text writes T235959, so the whole day counts
// (2030-02-28 gives 20300228T235959).
RepeatRule EndingOn(RepeatRule rule, int year, int month, int day) {
    rule.ending = Ending::OnDate;
    rule.until = {year, month, day, 0, 0, 0, 0};
    return rule;
}

struct TextCase {
    const char* name;
    RepeatRule rule;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class RuleTexts : public testing::TestWithParam<TextCase> {};

// Each case checks both directions, text from rule and rule from text, so the text must read back
// to an equal RepeatRule.
TEST_P(RuleTexts, AreWrittenByLibicalAndReadBack) {
    EXPECT_EQ(RuleText(GetParam().rule), GetParam().text);
    EXPECT_EQ(RepeatRuleOf(GetParam().text), GetParam().rule);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleTexts,
    testing::Values(TextCase{"Daily", Of(Frequency::Daily), "FREQ=DAILY"},
                    TextCase{"EveryThirdDay", Of(Frequency::Daily, 3), "FREQ=DAILY;INTERVAL=3"},
                    TextCase{"WeeklyOnTheStartsDay", Weekly({}), "FREQ=WEEKLY"},
                    TextCase{"FortnightlyOnMondaysAndThursdaysFiveTimes", EndingAfter(Weekly({0, 3}, 2), 5),
                             "FREQ=WEEKLY;COUNT=5;INTERVAL=2;BYDAY=MO,TH"},
                    TextCase{"WeeklyOnEveryDay", Weekly({0, 1, 2, 3, 4, 5, 6}), "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA,SU"},
                    TextCase{"MonthlyOnTheStartsDay", Monthly(0), "FREQ=MONTHLY"},
                    TextCase{"MonthlyOnThe31st", Monthly(31), "FREQ=MONTHLY;BYMONTHDAY=31"},
                    TextCase{"YearlyUntilADate", EndingOn(Of(Frequency::Yearly), 2030, 2, 28),
                             "FREQ=YEARLY;UNTIL=20300228T235959"},
                    TextCase{"EveryOtherYearTwice", EndingAfter(Of(Frequency::Yearly, 2), 2),
                             "FREQ=YEARLY;COUNT=2;INTERVAL=2"}),
    [](const testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

// Written texts always order their parts FREQ, COUNT, INTERVAL, BYDAY, but reading accepts any
// order.
TEST(RuleTexts, AreReadInAnyOrderOfTheirParts) {
    EXPECT_EQ(RepeatRuleOf("BYDAY=TH,MO;COUNT=5;INTERVAL=2;FREQ=WEEKLY"), EndingAfter(Weekly({0, 3}, 2), 5));
}

// Both a bare date and a UTC noon time read back as that day with every time field zero.
TEST(RuleTexts, AnUntilOfADateOrAnotherTimeIsItsDay) {
    const RepeatRule expected = EndingOn(Of(Frequency::Daily), 2024, 3, 1);
    EXPECT_EQ(RepeatRuleOf("FREQ=DAILY;UNTIL=20240301"), expected);
    EXPECT_EQ(RepeatRuleOf("FREQ=DAILY;UNTIL=20240301T120000Z"), expected);
}

class OtherTexts : public testing::TestWithParam<const char*> {};

TEST_P(OtherTexts, AreNoneOfTheseRules) { EXPECT_EQ(RepeatRuleOf(GetParam()), std::nullopt); }

// Each text here must give nullopt: an empty or unknown frequency, COUNT together with UNTIL,
// hourly rules, an nth weekday, a negative or repeated month day, WKST, BYDAY on a daily rule,
// BYMONTHDAY on a weekly rule, BYSETPOS, BYHOUR, and a yearly rule naming a month.
INSTANTIATE_TEST_SUITE_P(Cases, OtherTexts,
                         testing::Values("", "FREQ=SOMETIMES", "not a rule at all", "FREQ=DAILY;COUNT=2;UNTIL=20240101",
                                         "FREQ=HOURLY", "FREQ=MONTHLY;BYDAY=2TU", "FREQ=MONTHLY;BYMONTHDAY=-1",
                                         "FREQ=MONTHLY;BYMONTHDAY=1,15", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
                                         "FREQ=WEEKLY;WKST=SU;BYDAY=MO", "FREQ=DAILY;BYDAY=MO",
                                         "FREQ=WEEKLY;BYMONTHDAY=3", "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=-1",
                                         "FREQ=DAILY;BYHOUR=9"));

}  // namespace
}  // namespace fq::recurrence
