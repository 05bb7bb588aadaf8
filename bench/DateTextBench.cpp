// Reading one date text under en_US: one in the user's own format, ones
// only the forms that read alike everywhere take (written under en_GB, ISO
// 8601), one that reads two ways and one that is no date at all.
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "datetext.h"

namespace {

void ReadText(benchmark::State& state, const std::string& text) {
    if (std::setlocale(LC_TIME, "en_US.UTF-8") == nullptr) {
        state.SkipWithError("the locale en_US.UTF-8 is not generated");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(platform::ParseLocalDateTime(text));
    std::setlocale(LC_TIME, "C.UTF-8");
}

// The same through the reader a plan's reading makes once for its many dates.
void ReadTextWithReader(benchmark::State& state, const std::string& text) {
    if (std::setlocale(LC_TIME, "en_US.UTF-8") == nullptr) {
        state.SkipWithError("the locale en_US.UTF-8 is not generated");
        return;
    }
    const platform::LocalDateTimeReader reader;
    for (auto _ : state) benchmark::DoNotOptimize(reader.Read(text.c_str()));
    std::setlocale(LC_TIME, "C.UTF-8");
}

BENCHMARK_CAPTURE(ReadTextWithReader, own_format, std::string("03/14/2026 09:30:05 PM"));
BENCHMARK_CAPTURE(ReadTextWithReader, own_format_date_only, std::string("03/14/2026"));
BENCHMARK_CAPTURE(ReadText, own_format_date_only, std::string("03/14/2026"));
BENCHMARK_CAPTURE(ReadText, own_format, std::string("03/14/2026 09:30:05 PM"));
BENCHMARK_CAPTURE(ReadText, written_under_en_GB, std::string("14/03/2026 21:30:05"));
BENCHMARK_CAPTURE(ReadText, iso_8601, std::string("2026-03-14T21:30:05"));
BENCHMARK_CAPTURE(ReadText, two_ways, std::string("04/03/2026 21:30:05"));
BENCHMARK_CAPTURE(ReadText, no_date, std::string("soon"));

}  // namespace

BENCHMARK_MAIN();
