// The next occurrence of a rule in the program's own time zone, and dates
// moved along with a start.
#include <gtest/gtest.h>

#include "OccurrenceCases.h"

namespace fq::recurrence::test {
namespace {

class Occurrences : public testing::TestWithParam<OccurrenceCase> {};

TEST_P(Occurrences, RollOnByTheRule) { ExpectRolledAsTheCaseSays(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Occurrences, testing::ValuesIn(OccurrenceCases()),
                         [](const testing::TestParamInfo<OccurrenceCase>& param) { return std::string(param.param.name); });

TEST(Occurrences, TheEndMovesByTheSameDaysAndTimeAsTheStart) {
    EXPECT_EQ(MovedLike(At(2024, 2, 2, 17), At(2024, 1, 31), At(2024, 3, 31)), At(2024, 4, 2, 17));
    EXPECT_EQ(MovedLike(At(2024, 3, 30, 23, 30), At(2024, 3, 30), At(2024, 3, 31)), At(2024, 3, 31, 23, 30));
    EXPECT_EQ(MovedLike(At(1850, 12, 31, 23, 59), At(1850, 12, 31), At(1851, 1, 1, 10)), At(1851, 1, 2, 0, 59));
}

TEST(Occurrences, MillisecondsOfTheStartAreDropped) {
    platform::CivilDateTime start = At(2024, 1, 1);
    start.millisecond = 500;
    const NextOccurrence next = FindNextOccurrence("FREQ=DAILY", start, At(2024, 1, 1, 17), false, At(2000, 1, 1));
    ASSERT_EQ(next.kind, Kind::Moved);
    EXPECT_EQ(next.start, At(2024, 1, 2));
}

// A rule of occurrences a second apart, a year behind: a step looks at so
// many occurrences at most (the start, which libical gives first, among
// them), and the next step goes on from there.
TEST(Occurrences, CatchingUpPassesABoundedNumberAtOnce) {
    const platform::CivilDateTime start = At(2023, 1, 1, 0, 0);
    const NextOccurrence next = FindNextOccurrence("FREQ=SECONDLY", start, start, true, At(2024, 1, 1));
    ASSERT_EQ(next.kind, Kind::Moved);
    static_assert(kMostOccurrencesPassed == 100'000);
    EXPECT_EQ(next.start, (platform::CivilDateTime{2023, 1, 2, 3, 46, 39, 0}));
}

}  // namespace
}  // namespace fq::recurrence::test
