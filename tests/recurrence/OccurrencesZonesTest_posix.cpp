// The occurrences of OccurrencesTest.cpp with the process in zones that
// change their clocks: rules are computed on wall-clock times, which no
// zone moves.
#include <gtest/gtest.h>
#include <time.h>

#include "OccurrenceCases.h"
#include "ScopedEnvironmentVariable_posix.h"

namespace fq::recurrence::test {
namespace {

class OccurrencesInZones : public testing::TestWithParam<std::tuple<const char*, OccurrenceCase>> {};

TEST_P(OccurrencesInZones, RollOnByTheRule) {
    {
        const fq::test::ScopedEnvironmentVariable zone("TZ", std::get<0>(GetParam()));
        tzset();
        ExpectRolledAsTheCaseSays(std::get<1>(GetParam()));
    }
    tzset();
}

INSTANTIATE_TEST_SUITE_P(Zones, OccurrencesInZones,
                         testing::Combine(testing::Values("Europe/Berlin", "America/New_York", "Australia/Sydney"),
                                          testing::ValuesIn(OccurrenceCases())),
                         [](const testing::TestParamInfo<std::tuple<const char*, OccurrenceCase>>& param) {
                             std::string zone = std::get<0>(param.param);
                             std::erase(zone, '/');
                             return zone + "_" + std::get<1>(param.param).name;
                         });

}  // namespace
}  // namespace fq::recurrence::test
