// Opening a plan as a user does: the program starts, loads the plan, fills
// the tree, and the window is painted for the first time; its peak memory is
// taken then, and again once the search for moved folders begun at start is
// over (every folder of this plan is missing: the search's worst case). Each
// opening runs in a fresh process of its own (this program, started again with --open),
// so that its peak memory is its own. Beside it, in the same run, pugixml's
// bare parse of the same file, just before each opening: the floor the
// opening is measured against. Both are given as means in elapsed time and
// in processor time, the latter being less disturbed by other work on a busy
// machine; the opening's run from the moment it is launched, as its
// processor time does, the loading of its libraries included.
//
// The opening is also told in its stretches: before main, the application,
// the window (its views, the load, the tree and the rest of the start-up)
// and the first paint; and once the window is open, its load and its tree
// are timed again on their own.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QStringList>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Dialogs.h"
#include "FennquillApplication.h"
#include "Floors.h"
#include "MovedFolderFinder.h"
#include "PlanGenerator.h"
#include "PlanStore.h"
#include "ProjectTreeModel.h"
#include "ShellLibraryMarker.h"
#include "uMain.h"

namespace {

namespace fs = std::filesystem;

// What one opening process measured, in milliseconds unless named otherwise.
struct Opening {
    double paintedAt = 0;     // the steady clock at the first paint, comparable across processes
    double applicationMs = 0; // the application made
    double windowMs = 0;      // the window made: its views, the load, the tree, the rest of the start-up
    double paintMs = 0;       // the first paint
    double cpuMs = 0;         // processor time of the process up to the first paint
    long peakKilobytes = 0;   // the whole process after the first paint
    long searchedPeakKilobytes = 0;  // and once the search for moved folders begun at start is over
    int projects = 0;
    int nodes = 0;            // tree nodes made up to the first paint
    double treeMs = 0;        // filling the tree again and painting it, the plan loaded
    double treeCpuMs = 0;     // the same in the window's thread's processor time
    long long treeKilobytes = 0;  // the heap the filled tree holds
    double loadMs = 0;        // the store loading the plan again, once the window is open
    double loadCpuMs = 0;     // the same in the process's processor time
};

double SteadyMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long long HeapBytesInUse() { return static_cast<long long>(mallinfo2().uordblks); }

double ThreadProcessorMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_nsec) / 1e6;
}

// The tree's own share, once the window is open: emptied, then filled and
// painted again as at start. The search for moved folders still runs beside
// it, so only the window's thread's processor time is the tree's.
void MeasureTree(fq::TfrmMain& window, Opening& opening) {
    window.TreeModel->Clear();
    const long long heapBefore = HeapBytesInUse();
    const double start = SteadyMilliseconds();
    const double processorStart = ThreadProcessorMilliseconds();
    window.FillTree();
    window.repaint();
    opening.treeCpuMs = ThreadProcessorMilliseconds() - processorStart;
    opening.treeMs = SteadyMilliseconds() - start;
    opening.treeKilobytes = (HeapBytesInUse() - heapBefore) / 1024;
}

// The load's own share: the plan's file loaded by a store of its own, as the
// window's store does at start, once the search is over and nothing else
// runs in the process.
void MeasureLoad(const std::string& file, Opening& opening) {
    fq::TSFProjectManager plan;
    plan.FileName = file;
    fq::PlanStore store(plan, [](const std::string&) {});
    const double start = SteadyMilliseconds();
    const double processorStart = fq::bench::ProcessProcessorMilliseconds();
    store.Load();
    opening.loadCpuMs = fq::bench::ProcessProcessorMilliseconds() - processorStart;
    opening.loadMs = SteadyMilliseconds() - start;
}

// In the fresh process: prints the Opening's figures in their order.
int Open(int argc, char** argv) {
    Opening opening;
    const double start = SteadyMilliseconds();
    fq::FennquillApplication application(argc, argv);
    const double applicationMade = SteadyMilliseconds();
    fq::ShellLibraryMarker marker;
    fq::QtDialogs dialogs;
    fq::TfrmMain window(QStringList(), {marker, dialogs});
    const double windowMade = SteadyMilliseconds();
    window.show();
    window.repaint();
    QCoreApplication::processEvents();
    opening.paintedAt = SteadyMilliseconds();
    opening.cpuMs = fq::bench::ProcessProcessorMilliseconds();
    opening.applicationMs = applicationMade - start;
    opening.windowMs = windowMade - applicationMade;
    opening.paintMs = opening.paintedAt - windowMade;
    opening.nodes = window.TreeModel->MadeNodeCount();
    opening.peakKilobytes = fq::bench::StatusKilobytes("VmHWM:");
    opening.projects = window.TreeModel->rowCount();
    MeasureTree(window, opening);
    while (window.MovedFolders().IsSearching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    opening.searchedPeakKilobytes = fq::bench::StatusKilobytes("VmHWM:");
    MeasureLoad(window.Manager().FileName, opening);
    std::printf("%f %f %f %f %f %ld %ld %d %d %f %f %lld %f %f\n", opening.paintedAt, opening.applicationMs,
                opening.windowMs, opening.paintMs, opening.cpuMs, opening.peakKilobytes, opening.searchedPeakKilobytes,
                opening.projects, opening.nodes, opening.treeMs, opening.treeCpuMs, opening.treeKilobytes,
                opening.loadMs, opening.loadCpuMs);
    return 0;
}

bool RunOpening(const std::string& command, Opening& opening) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    const bool read = std::fscanf(child, "%lf %lf %lf %lf %lf %ld %ld %d %d %lf %lf %lld %lf %lf", &opening.paintedAt,
                                  &opening.applicationMs, &opening.windowMs, &opening.paintMs, &opening.cpuMs,
                                  &opening.peakKilobytes, &opening.searchedPeakKilobytes, &opening.projects,
                                  &opening.nodes, &opening.treeMs, &opening.treeCpuMs, &opening.treeKilobytes,
                                  &opening.loadMs, &opening.loadCpuMs) == 14;
    return pclose(child) == 0 && read;
}

// The stretches of the openings, summed.
struct Stretches {
    double beforeMain = 0, application = 0, window = 0, paint = 0, tree = 0, treeCpu = 0, load = 0, loadCpu = 0;

    void Add(const Opening& opening, double openMs) {
        beforeMain += openMs - opening.applicationMs - opening.windowMs - opening.paintMs;
        application += opening.applicationMs;
        window += opening.windowMs;
        paint += opening.paintMs;
        tree += opening.treeMs;
        treeCpu += opening.treeCpuMs;
        load += opening.loadMs;
        loadCpu += opening.loadCpuMs;
    }
};

void BM_OpenPlan(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const fs::path data = fq::bench::WorkFolder() / ("data-" + std::to_string(tasks));
    fs::create_directories(data);
    const std::string file = (data / "Fennquill.xml").string();
    fq::bench::WritePlan(file, tasks);
    // exec: the shell becomes the program, whose time then runs from the launch.
    const std::string command = "HOME='" + fq::bench::WorkFolder().string() + "' XDG_DATA_HOME='" + data.string() +
                                "' XDG_CONFIG_HOME='" + (fq::bench::WorkFolder() / "config").string() +
                                "' QT_QPA_PLATFORM=offscreen exec '" + fs::read_symlink("/proc/self/exe").string() +
                                "' --open";
    Opening opening;
    Stretches stretches;
    fq::bench::Stopwatch open, parse;
    for (auto _ : state) {
        parse.Start();
        fq::bench::ParseBare(file);
        parse.Stop();
        const double launched = SteadyMilliseconds();
        if (!RunOpening(command, opening)) state.SkipWithError("the opening process failed");
        const double openMs = opening.paintedAt - launched;
        open.Add(openMs, opening.cpuMs);
        stretches.Add(opening, openMs);
        state.SetIterationTime(openMs / 1000.0);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double fileMegabytes = static_cast<double>(fs::file_size(file)) / (1 << 20);
    const double peakMegabytes = static_cast<double>(opening.peakKilobytes) / 1024.0;
    state.counters["open_ms"] = open.Wall() / iterations;
    state.counters["before_main_ms"] = stretches.beforeMain / iterations;
    state.counters["application_ms"] = stretches.application / iterations;
    state.counters["window_ms"] = stretches.window / iterations;
    state.counters["first_paint_ms"] = stretches.paint / iterations;
    state.counters["bare_parse_ms"] = parse.Wall() / iterations;
    state.counters["open_per_parse"] = open.Wall() / parse.Wall();
    state.counters["open_cpu_ms"] = open.Cpu() / iterations;
    state.counters["bare_parse_cpu_ms"] = parse.Cpu() / iterations;
    state.counters["open_cpu_per_parse_cpu"] = open.Cpu() / parse.Cpu();
    state.counters["load_ms"] = stretches.load / iterations;
    state.counters["load_cpu_ms"] = stretches.loadCpu / iterations;
    state.counters["tree_nodes"] = opening.nodes;
    state.counters["tree_ms"] = stretches.tree / iterations;
    state.counters["tree_cpu_ms"] = stretches.treeCpu / iterations;
    state.counters["tree_MB"] = static_cast<double>(opening.treeKilobytes) / 1024.0;
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["file_MB"] = fileMegabytes;
    state.counters["peak_per_file_size"] = peakMegabytes / fileMegabytes;
    const double searchedPeakMegabytes = static_cast<double>(opening.searchedPeakKilobytes) / 1024.0;
    state.counters["peak_after_search_MB"] = searchedPeakMegabytes;
    state.counters["peak_after_search_per_file_size"] = searchedPeakMegabytes / fileMegabytes;
    state.counters["projects"] = opening.projects;
}

BENCHMARK(BM_OpenPlan)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--open") == 0) return Open(argc, argv);
    std::setlocale(LC_ALL, "");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fq::bench::WorkFolder());
    return 0;
}
