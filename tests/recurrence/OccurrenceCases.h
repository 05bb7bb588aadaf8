/*
 * Holds a table of recurrence cases and a check that runs one of them through FindNextOccurrence,
 * so that more than one parameterized suite can share them. Each case gives a rule text, an
 * occurrence's start and end, whether to catch up, the current time, and the expected result kind.
 * Only when that kind is Moved does a case also give the next start and the rule text after the
 * move. For any other kind the check stops after comparing the kind, so those two fields stay
 * empty and are never read.
 */
#pragma once
// Rules of every kind rolled on from one occurrence: across month ends,
// leap days and daylight-saving changes, to COUNT and UNTIL, with and
// without catching up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Occurrences.h"

namespace fq::recurrence::test {

using Kind = NextOccurrence::Kind;

struct OccurrenceCase {
    const char* name;
    std::string rule;
    platform::CivilDateTime start;
    platform::CivilDateTime end;
    // When true, the search passes every occurrence that has already ended before now. In the
    // table, daily 09:00–17:00 from Jan 1 with now Jan 10 12:00 gives Jan 10, because that day has
    // not yet ended, while now Jan 10 18:00 gives Jan 11. When false, the search moves exactly one
    // step whatever now is.
    bool catchUp;
    // Only matters when catchUp is set. WithoutCatchingUpOneStep shows that a late now is
    // otherwise ignored.
    platform::CivilDateTime now;
    Kind kind;
    platform::CivilDateTime next;  // when Moved
    std::string nextRule;          // when Moved
};

// gtest finds this printer by argument lookup and names a failing parameter by its case name
// instead of dumping the struct.
inline void PrintTo(const OccurrenceCase& c, std::ostream* out) { *out << c.name; }

// Defaults to 09:00, with the seconds and milliseconds zero, so most cases need only a date.
inline platform::CivilDateTime At(int year, int month, int day, int hour = 9, int minute = 0) {
    return {year, month, day, hour, minute, 0, 0};
}

inline void ExpectRolledAsTheCaseSays(const OccurrenceCase& c) {
    const NextOccurrence next = FindNextOccurrence(c.rule, c.start, c.end, c.catchUp, c.now);
    // An ASSERT returns from this helper on a wrong kind, so start and rule are never compared
    // against a result of the wrong kind.
    ASSERT_EQ(next.kind, c.kind);
    if (c.kind != Kind::Moved) return;
    EXPECT_EQ(next.start, c.next);
    EXPECT_EQ(next.rule, c.nextRule);
}

inline std::vector<OccurrenceCase> OccurrenceCases() {
    // A now that lies before every start in the table.
    const platform::CivilDateTime early = At(2000, 1, 1);
    // Worked rows: a 31st rule from Jan 31 skips February and gives Mar 31. COUNT=3 moves to
    // COUNT=2, and COUNT=1 ends the series. A monthly rule from Mar 1 with UNTIL at Apr 1 00:00
    // ends, because the next 09:00 falls after it. Catching up under COUNT=5 from Jan 1 stops on
    // Jan 5 with COUNT=1 even though that day has ended. Texts that do not parse, and Feb 30 (no
    // occurrence at all), give NotComputed.
    return {
        {"DailyOntoALeapDay", "FREQ=DAILY", At(2024, 2, 28), At(2024, 2, 28, 17), false, early, Kind::Moved,
         At(2024, 2, 29), "FREQ=DAILY"},
        {"DailyOffALeapDay", "FREQ=DAILY", At(2024, 2, 29), At(2024, 2, 29, 17), false, early, Kind::Moved,
         At(2024, 3, 1), "FREQ=DAILY"},
        {"DailyPastFebruaryOfAnOrdinaryYear", "FREQ=DAILY", At(2023, 2, 28), At(2023, 2, 28, 17), false, early,
         Kind::Moved, At(2023, 3, 1), "FREQ=DAILY"},
        {"EveryThirdDayOverTheYearsEnd", "FREQ=DAILY;INTERVAL=3", At(2023, 12, 30), At(2023, 12, 30, 17), false, early,
         Kind::Moved, At(2024, 1, 2), "FREQ=DAILY;INTERVAL=3"},
        {"WeeklyOnChosenDays", "FREQ=WEEKLY;BYDAY=MO,TH", At(2024, 1, 4), At(2024, 1, 4, 17), false, early,
         Kind::Moved, At(2024, 1, 8), "FREQ=WEEKLY;BYDAY=MO,TH"},
        {"FortnightlyOnChosenDays", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH", At(2024, 1, 4), At(2024, 1, 4, 17), false,
         early, Kind::Moved, At(2024, 1, 15), "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH"},
        {"WeeklyFromADayOffTheRule", "FREQ=WEEKLY;BYDAY=MO,TH", At(2024, 1, 3), At(2024, 1, 3, 17), false, early,
         Kind::Moved, At(2024, 1, 4), "FREQ=WEEKLY;BYDAY=MO,TH"},
        {"MonthlyOnThe31stSkipsShortMonths", "FREQ=MONTHLY;BYMONTHDAY=31", At(2024, 1, 31), At(2024, 1, 31, 17), false,
         early, Kind::Moved, At(2024, 3, 31), "FREQ=MONTHLY;BYMONTHDAY=31"},
        {"MonthlyOnThe31stAfterMarch", "FREQ=MONTHLY;BYMONTHDAY=31", At(2024, 3, 31), At(2024, 3, 31, 17), false,
         early, Kind::Moved, At(2024, 5, 31), "FREQ=MONTHLY;BYMONTHDAY=31"},
        {"MonthlyOnThe31stOverTheYearsEnd", "FREQ=MONTHLY;BYMONTHDAY=31", At(2024, 12, 31), At(2024, 12, 31, 17),
         false, early, Kind::Moved, At(2025, 1, 31), "FREQ=MONTHLY;BYMONTHDAY=31"},
        {"MonthlyOnThe30thSkipsFebruary", "FREQ=MONTHLY;BYMONTHDAY=30", At(2024, 1, 30), At(2024, 1, 30, 17), false,
         early, Kind::Moved, At(2024, 3, 30), "FREQ=MONTHLY;BYMONTHDAY=30"},
        {"MonthlyOnTheStartsDay", "FREQ=MONTHLY", At(2024, 1, 15), At(2024, 1, 15, 17), false, early, Kind::Moved,
         At(2024, 2, 15), "FREQ=MONTHLY"},
        {"YearlyOnALeapDayWaitsForTheNextLeapYear", "FREQ=YEARLY", At(2024, 2, 29), At(2024, 2, 29, 17), false,
         early, Kind::Moved, At(2028, 2, 29), "FREQ=YEARLY"},
        {"YearlyEveryTwoYears", "FREQ=YEARLY;INTERVAL=2", At(2024, 6, 10), At(2024, 6, 10, 17), false, early,
         Kind::Moved, At(2026, 6, 10), "FREQ=YEARLY;INTERVAL=2"},
        // In Europe/Berlin the clocks go forward on 2024-03-31 and back on
        // 2024-10-27; wall-clock times stay where they were.
        {"DailyOverTheSpringChange", "FREQ=DAILY", At(2024, 3, 30), At(2024, 3, 30, 17), false, early, Kind::Moved,
         At(2024, 3, 31), "FREQ=DAILY"},
        {"DailyOverTheAutumnChange", "FREQ=DAILY", At(2024, 10, 26), At(2024, 10, 26, 17), false, early, Kind::Moved,
         At(2024, 10, 27), "FREQ=DAILY"},
        {"DailyIntoTheHourTheSpringChangeSkips", "FREQ=DAILY", At(2024, 3, 30, 2, 30), At(2024, 3, 30, 17), false,
         early, Kind::Moved, At(2024, 3, 31, 2, 30), "FREQ=DAILY"},
        {"WeeklyOverTheSpringChange", "FREQ=WEEKLY", At(2024, 3, 28), At(2024, 3, 28, 17), false, early, Kind::Moved,
         At(2024, 4, 4), "FREQ=WEEKLY"},
        {"CountTakesOneOff", "FREQ=DAILY;COUNT=3", At(2024, 1, 1), At(2024, 1, 1, 17), false, early, Kind::Moved,
         At(2024, 1, 2), "FREQ=DAILY;COUNT=2"},
        {"CountOfOneEndsTheSeries", "FREQ=DAILY;COUNT=1", At(2024, 1, 1), At(2024, 1, 1, 17), false, early,
         Kind::SeriesOver, {}, {}},
        {"BeforeTheUntilDay", "FREQ=DAILY;UNTIL=20240301T235959", At(2024, 2, 29), At(2024, 2, 29, 17), false, early,
         Kind::Moved, At(2024, 3, 1), "FREQ=DAILY;UNTIL=20240301T235959"},
        {"OnTheUntilDay", "FREQ=DAILY;UNTIL=20240301T235959", At(2024, 3, 1), At(2024, 3, 1, 17), false, early,
         Kind::SeriesOver, {}, {}},
        {"UntilBetweenTwoOccurrences", "FREQ=MONTHLY;UNTIL=20240401T000000", At(2024, 3, 1), At(2024, 3, 1, 17), false,
         early, Kind::SeriesOver, {}, {}},
        {"CatchingUpPassesWhatHasEnded", "FREQ=DAILY", At(2024, 1, 1), At(2024, 1, 1, 17), true, At(2024, 1, 10, 12),
         Kind::Moved, At(2024, 1, 10), "FREQ=DAILY"},
        {"CatchingUpComparesTheEndNotTheStart", "FREQ=DAILY", At(2024, 1, 1), At(2024, 1, 1, 17), true,
         At(2024, 1, 10, 18), Kind::Moved, At(2024, 1, 11), "FREQ=DAILY"},
        {"WithoutCatchingUpOneStep", "FREQ=DAILY", At(2024, 1, 1), At(2024, 1, 1, 17), false, At(2024, 1, 10, 12),
         Kind::Moved, At(2024, 1, 2), "FREQ=DAILY"},
        {"CatchingUpStopsAtTheLastOfACount", "FREQ=DAILY;COUNT=5", At(2024, 1, 1), At(2024, 1, 1, 17), true,
         At(2024, 1, 10, 12), Kind::Moved, At(2024, 1, 5), "FREQ=DAILY;COUNT=1"},
        {"CatchingUpStopsAtUntil", "FREQ=WEEKLY;UNTIL=20240120T235959", At(2024, 1, 1), At(2024, 1, 1, 17), true,
         At(2024, 3, 1), Kind::Moved, At(2024, 1, 15), "FREQ=WEEKLY;UNTIL=20240120T235959"},
        {"NoRuleAtAll", "", At(2024, 1, 1), At(2024, 1, 1, 17), false, early, Kind::NotComputed, {}, {}},
        {"AFrequencyThatIsNone", "FREQ=SOMETIMES", At(2024, 1, 1), At(2024, 1, 1, 17), false, early,
         Kind::NotComputed, {}, {}},
        {"AnUnknownPart", "FREQ=DAILY;EVERY=DAY", At(2024, 1, 1), At(2024, 1, 1, 17), false, early,
         Kind::NotComputed, {}, {}},
        {"ARuleWithNoOccurrenceAtAll", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", At(2024, 1, 1), At(2024, 1, 1, 17),
         false, early, Kind::NotComputed, {}, {}},
    };
}

}  // namespace fq::recurrence::test
