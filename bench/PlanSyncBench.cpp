// The plan's sync against a local radicale (or the server that
// FQ_TEST_CALENDAR_SERVER names, as for the tests): the first sync of a plan of
// 10 000 tasks, and an incremental sync after one task changed, with the
// requests each sends and the to-dos it writes and fetches. The incremental
// one runs with one list at a time and with several at once, in turn.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "PlanGenerator.h"
#include "CalendarServerChoice.h"
#include "SyncSide.h"
#include "TestEnvironment.h"

namespace {

using fq::test::CalendarServer;
using fq::test::SyncSide;

constexpr int kTasks = 10'000;
constexpr std::time_t kStart = 1767225600;

fq::sync::DavAccount AccountOf(const CalendarServer& server) {
    return {QUrl(QString::fromStdString(server.BaseUrl()) + "/"), QString::fromStdString(server.User()),
            QString::fromStdString(server.Password()), {}};
}

std::vector<std::string> EveryProject(const fq::TSFProjectCollection& plan) {
    std::vector<std::string> ids;
    for (int i = 0; i < plan.Count(); ++i) ids.push_back(plan.Items(i).ID);
    return ids;
}

void Report(benchmark::State& state, const SyncSide& side, const fq::sync::SyncReport& report) {
    state.counters["requests"] = side.Counts().requests;
    state.counters["puts"] = side.Counts().puts;
    state.counters["reports"] = side.Counts().reports;
    state.counters["fetched"] = report.fetched;
}

void SyncOrSkip(benchmark::State& state, SyncSide& side, std::time_t now, const std::vector<std::string>& start = {}) {
    const auto result = side.Sync({now, now}, start);
    if (!result.Ok()) return state.SkipWithError(result.Error().message.toStdString().c_str());
    Report(state, side, result.Value());
}

void BM_FirstSync(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<CalendarServer> server = fq::test::StartChosenCalendarServer();
        SyncSide side(AccountOf(*server));
        fq::TSFProjectManager plan;
        fq::bench::FillPlan(plan, kTasks);
        side.plan.Adopt(plan.Projects.TakeAll());
        state.ResumeTiming();
        SyncOrSkip(state, side, kStart, EveryProject(side.plan));
    }
}

void BM_IncrementalSyncOfOneChange(benchmark::State& state) {
    const std::unique_ptr<CalendarServer> server = fq::test::StartChosenCalendarServer();
    fq::sync::DavLimits limits;
    limits.listsAtOnce = static_cast<int>(state.range(0));
    SyncSide side(AccountOf(*server), limits);
    fq::TSFProjectManager plan;
    fq::bench::FillPlan(plan, kTasks);
    side.plan.Adopt(plan.Projects.TakeAll());
    std::time_t now = kStart;
    SyncOrSkip(state, side, ++now, EveryProject(side.plan));
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fq::TSFTask& task = side.plan.Items(change % side.plan.Count()).Tasks.Items(0);
        task.TaskName = "Changed " + std::to_string(++change);
        state.ResumeTiming();
        SyncOrSkip(state, side, ++now);
    }
}

}  // namespace

BENCHMARK(BM_FirstSync)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IncrementalSyncOfOneChange)
    ->ArgName("lists_at_once")
    ->Arg(1)
    ->Arg(4)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    const fq::test::TestEnvironmentScope environment;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
