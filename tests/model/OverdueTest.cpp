// A task is overdue when its end has passed and its work is unfinished.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "DateTime.h"
#include "Overdue.h"

namespace fq {
namespace {

// Every case falls on one fixed day, so the cases differ only in time of day down to the
// millisecond.
TDateTime At(int hour, int minute, int second, int millisecond = 0) {
    return EncodeDateTime({2026, 12, 13, hour, minute, second, millisecond});
}

// The single "now" that every case is measured against.
const TDateTime kNow = At(10, 0, 0);

struct OverdueCase {
    const char* name;
    TDateTime end;
    // 10 counts as complete, and the cases show anything at or above it is never overdue.
    int progress;
    bool overdue;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const OverdueCase& c, std::ostream* out) { *out << c.name; }

class Overdue : public testing::TestWithParam<OverdueCase> {};

TEST_P(Overdue, ByEndAndProgress) {
    const OverdueCase& c = GetParam();
    EXPECT_EQ(IsOverdue(c.end, c.progress, kNow), c.overdue) << c.name;
    // The task overload must agree with the field overload for every case.
    TSFTask task;
    task.EndDate = c.end;
    task.Progress = c.progress;
    EXPECT_EQ(IsOverdue(task, kNow), c.overdue) << c.name;
}

// An end equal to now has not passed. An end of 0.0, NaN or before the year 1 counts as no end and
// is never overdue. -1.0 is a real date one day before zero, so it can be overdue.
INSTANTIATE_TEST_SUITE_P(
    Edges, Overdue,
    testing::Values(OverdueCase{"ends exactly now: not passed yet", kNow, 0, false},
                    OverdueCase{"ended one second ago", At(9, 59, 59), 0, true},
                    OverdueCase{"ended one millisecond ago", At(9, 59, 59, 999), 5, true},
                    OverdueCase{"ends in one second", At(10, 0, 1), 0, false},
                    OverdueCase{"ended, complete", At(9, 0, 0), 10, false},
                    OverdueCase{"ended, one step short of complete", At(9, 0, 0), 9, true},
                    OverdueCase{"ended, a negative progress of a hand-made file", At(9, 0, 0), -1, true},
                    OverdueCase{"ended, a progress past complete", At(9, 0, 0), 11, false},
                    OverdueCase{"an end never set", 0.0, 0, false},
                    OverdueCase{"an end that is no date", std::numeric_limits<double>::quiet_NaN(), 0, false},
                    OverdueCase{"an end before the year 1", -700'000.0, 0, false},
                    OverdueCase{"a day before the zero date", -1.0, 0, true}));

// Only zero is the unset value; infinity and values past the year 9999 are rejected as dates,
// while one second after zero is accepted.
TEST(Overdue, AnEndDateIsAnyDateButTheZeroValue) {
    EXPECT_FALSE(HasEndDate(0.0));
    EXPECT_FALSE(HasEndDate(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(HasEndDate(3'000'000.0));  // past the year 9999
    EXPECT_TRUE(HasEndDate(kNow));
    EXPECT_TRUE(HasEndDate(1.0 / 86400));  // one second past the zero date
}

}  // namespace
}  // namespace fq
