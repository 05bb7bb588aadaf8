// The plan's sync against a local radicale (or the server that
// FQ_TEST_CALENDAR_SERVER names, as for the tests), with the requests each
// sync sends:
// - the first sync of a plan of 1 000 and of 10 000 tasks (lists of 100),
//   beside its floor: the same to-dos PUT raw into the same lists on a fresh
//   server of the same kind, as many requests at once as the sync sends
//   (floor_s, and the sync's time against it, x_floor);
// - a sync with nothing changed, for 1, 10 and 100 lists of 10 tasks;
// - a sync after one task of one of 100 lists changed, in the plan or on the
//   server.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "AsyncBatch.h"
#include "CalendarServerChoice.h"
#include "DavXml.h"
#include "ListSync.h"
#include "PlanBuilder.h"
#include "PlanGenerator.h"
#include "PlanSyncScenes.h"
#include "SyncSide.h"
#include "TestEnvironment.h"
#include "TodoWriting.h"

namespace {

using fq::test::CalendarServer;
using fq::test::SyncSide;

constexpr std::time_t kStart = 1767225600;

std::vector<std::string> EveryProject(const fq::TSFProjectCollection& plan) {
    std::vector<std::string> ids;
    for (int i = 0; i < plan.Count(); ++i) ids.push_back(plan.Items(i).ID);
    return ids;
}

void Report(benchmark::State& state, const SyncSide& side, const fq::sync::SyncReport& report) {
    state.counters["requests"] = side.Counts().requests;
    state.counters["puts"] = side.Counts().puts;
    state.counters["fetched"] = report.fetched;
}

bool SyncOrSkip(benchmark::State& state, SyncSide& side, std::time_t now, const std::vector<std::string>& start = {}) {
    const auto result = side.Sync({now, now}, start);
    if (!result.Ok()) {
        state.SkipWithError(result.Error().message.toStdString().c_str());
        return false;
    }
    Report(state, side, result.Value());
    return true;
}

using Todos = std::vector<std::pair<QUrl, QByteArray>>;

// Coroutines of their own with every argument a value: no lambda's
// captures or temporaries live across their waits.
fq::sync::Async<bool> PutTodo(fq::sync::DavConnection& connection, QUrl address, QByteArray text,
                              fq::sync::DavHeaders headers) {
    const auto put = co_await connection.Send("PUT", address, text, headers);
    co_return put.Ok() && put.Value().status == 201;
}

fq::sync::Async<bool> PutList(fq::sync::DavConnection& connection, QUrl list, QByteArray creation,
                              fq::sync::DavHeaders xml, Todos todos) {
    const auto made = co_await connection.Send("MKCALENDAR", list, creation, xml);
    if (!made.Ok() || made.Value().status != 201) co_return false;
    std::function<fq::sync::Async<bool>(int)> put = [&connection, &todos](int t) {
        return PutTodo(connection, todos[t].first, todos[t].second,
                       {{"Content-Type", "text/calendar; charset=utf-8"}, {"If-None-Match", "*"}});
    };
    co_return co_await fq::sync::ForEachAtOnce(static_cast<int>(todos.size()), fq::sync::kWritesAtOnce, std::move(put));
}

// The floor of a first sync: each project's list made and its tasks' to-dos
// PUT as they are, as many lists and as many to-dos of a list at once as
// the sync goes. Its time in seconds; a negative one when a request failed.
double RawPutSeconds(const CalendarServer& server, const fq::TSFProjectCollection& plan) {
    QNetworkAccessManager network;
    fq::sync::DavConnection connection(network, fq::test::AccountOf(server));
    const QUrl home(QString::fromStdString(server.BaseUrl() + server.HomePath()));
    std::vector<QUrl> lists;
    std::vector<Todos> todos(static_cast<std::size_t>(plan.Count()));
    for (int p = 0; p < plan.Count(); ++p) {
        const fq::TSFProject& project = plan.Items(p);
        lists.push_back(home.resolved(QUrl(QString::fromStdString(project.ID) + "/")));
        for (int t = 0; t < project.Tasks.Count(); ++t)
            todos[p].emplace_back(lists.back().resolved(QUrl(QString::fromStdString(project.Tasks.Items(t).ID) + ".ics")),
                                  QByteArray::fromStdString(
                                      fq::sync::NewTodoText(project.Tasks.Items(t), project.ID, kStart).Value()));
    }
    std::function<fq::sync::Async<bool>(int)> putList = [&](int p) {
        return PutList(connection, lists[p], fq::sync::TaskListCreationBody("List"),
                       {{"Content-Type", "application/xml; charset=utf-8"}}, std::move(todos[p]));
    };
    const auto start = std::chrono::steady_clock::now();
    QEventLoop loop;
    std::optional<bool> allPut;
    fq::sync::Launch<bool>(fq::sync::ForEachAtOnce(plan.Count(), connection.Limits().listsAtOnce, std::move(putList)),
                           [&](bool ok) {
                               allPut = ok;
                               loop.quit();
                           });
    if (!allPut) loop.exec();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return *allPut ? seconds : -1;
}

void BM_FirstSync(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fq::TSFProjectManager plan;
        fq::bench::FillPlan(plan, static_cast<int>(state.range(0)));
        double floor = 0;
        {
            const std::unique_ptr<CalendarServer> server = fq::test::StartChosenCalendarServer();
            floor = RawPutSeconds(*server, plan.Projects);
        }
        if (floor < 0) return state.SkipWithError("the raw PUTs were not all taken");
        const std::unique_ptr<CalendarServer> server = fq::test::StartChosenCalendarServer();
        SyncSide side(fq::test::AccountOf(*server));
        side.plan.Adopt(plan.Projects.TakeAll());
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        if (!SyncOrSkip(state, side, kStart, EveryProject(side.plan))) return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["floor_s"] = floor;
        state.counters["x_floor"] = seconds / floor;
    }
}

// A plan of lists of 10 tasks, synced and settled: the next sync of nothing
// changed asks for nothing more.
void SettledPlan(benchmark::State& state, SyncSide& side, int lists, std::time_t& now) {
    for (int p = 0; p < lists; ++p) {
        const std::string id = fq::test::NumberedId('D', p);
        fq::TSFProject& project = fq::test::AddProject(side.plan, id, "List " + std::to_string(p));
        for (int t = 0; t < 10; ++t) fq::test::AddTask(project, fq::test::NumberedId('E', p * 10 + t), "Task", id);
    }
    if (SyncOrSkip(state, side, ++now, EveryProject(side.plan))) SyncOrSkip(state, side, ++now);
}

void BM_NothingChanged(benchmark::State& state) {
    const std::unique_ptr<CalendarServer> server = fq::test::StartChosenCalendarServer();
    SyncSide side(fq::test::AccountOf(*server));
    std::time_t now = kStart;
    SettledPlan(state, side, static_cast<int>(state.range(0)), now);
    for (auto _ : state)
        if (!SyncOrSkip(state, side, ++now)) return;
}

// state.range(1): 0 for a change in the plan, 1 for one on the server.
void BM_OneChangeInOneOf100Lists(benchmark::State& state) {
    const std::unique_ptr<CalendarServer> server = fq::test::StartChosenCalendarServer();
    SyncSide side(fq::test::AccountOf(*server));
    std::time_t now = kStart;
    SettledPlan(state, side, static_cast<int>(state.range(0)), now);
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int list = change % static_cast<int>(state.range(0));
        const std::string task = fq::test::NumberedId('E', list * 10);
        const QByteArray name = "Changed " + QByteArray::number(++change);
        if (state.range(1) == 0) {
            fq::test::EditableTaskIn(side.plan, task).TaskName = name.toStdString();
        } else {
            fq::test::EditOnServer(*server, fq::test::TodoPath(*server, task, fq::test::NumberedId('D', list)), "SUMMARY",
                                   name, now);
        }
        state.ResumeTiming();
        if (!SyncOrSkip(state, side, ++now)) return;
    }
}

}  // namespace

BENCHMARK(BM_FirstSync)->ArgName("tasks")->Arg(1'000)->Arg(10'000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_NothingChanged)->ArgName("lists")->Arg(1)->Arg(10)->Arg(100)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneChangeInOneOf100Lists)
    ->ArgNames({"lists", "on_server"})
    ->Args({100, 0})
    ->Args({100, 1})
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
