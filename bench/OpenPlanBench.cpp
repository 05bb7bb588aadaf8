// Opening a plan as a user does: the program starts, loads the plan, fills
// the tree, and the window is painted for the first time; its peak memory is
// taken then, and again once the search for moved folders begun at start is
// over (every folder of this plan is missing: the search's worst case). Each
// opening runs in a fresh process of its own (this program, started again with --open),
// so that its peak memory is its own. Beside it, in the same run, pugixml's
// bare parse of the same file, just before each opening: the floor the
// opening is measured against. Both are given as means in elapsed time and
// in processor time, the latter being less disturbed by other work on a busy
// machine.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QStringList>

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
#include "ProjectTreeModel.h"
#include "ShellLibraryMarker.h"
#include "uMain.h"

namespace {

namespace fs = std::filesystem;

// What one opening process measured.
struct Opening {
    long long startupMs = 0;  // start, load and tree
    long long paintMs = 0;    // the first paint
    long long cpuMs = 0;      // processor time of the process up to the first paint
    long peakKilobytes = 0;   // the whole process after the first paint
    long searchedPeakKilobytes = 0;  // and once the search for moved folders begun at start is over
    int projects = 0;
    int nodes = 0;            // tree nodes made up to the first paint
    long long treeMs = 0;         // filling the tree again and painting it, the plan loaded
    double treeCpuMs = 0;         // the same in processor time
    long long treeKilobytes = 0;  // the heap the filled tree holds
};

long long HeapBytesInUse() { return static_cast<long long>(mallinfo2().uordblks); }

long long Milliseconds(const timeval& time) { return static_cast<long long>(time.tv_sec) * 1000 + time.tv_usec / 1000; }

long long ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
}

double ThreadProcessorMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_nsec) / 1e6;
}

// The tree's own share, once the window is open: emptied, then filled and
// painted again as at start.
void MeasureTree(fq::TfrmMain& window, Opening& opening) {
    window.TreeModel->Clear();
    const long long heapBefore = HeapBytesInUse();
    QElapsedTimer clock;
    clock.start();
    const double processorStart = ThreadProcessorMilliseconds();
    window.FillTree();
    window.repaint();
    opening.treeCpuMs = ThreadProcessorMilliseconds() - processorStart;
    opening.treeMs = clock.elapsed();
    opening.treeKilobytes = (HeapBytesInUse() - heapBefore) / 1024;
}

// In the fresh process: prints the Opening's figures in their order.
int Open(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    fq::FennquillApplication application(argc, argv);
    fq::ShellLibraryMarker marker;
    fq::QtDialogs dialogs;
    fq::TfrmMain window(QStringList(), {marker, dialogs});
    Opening opening;
    opening.startupMs = clock.elapsed();
    window.show();
    window.repaint();
    QCoreApplication::processEvents();
    opening.paintMs = clock.elapsed() - opening.startupMs;
    opening.cpuMs = ProcessorMilliseconds();
    opening.nodes = window.TreeModel->MadeNodeCount();
    opening.peakKilobytes = fq::bench::StatusKilobytes("VmHWM:");
    opening.projects = window.TreeModel->rowCount();
    MeasureTree(window, opening);
    while (window.MovedFolders().IsSearching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    opening.searchedPeakKilobytes = fq::bench::StatusKilobytes("VmHWM:");
    std::printf("%lld %lld %lld %ld %ld %d %d %lld %f %lld\n", opening.startupMs, opening.paintMs, opening.cpuMs,
                opening.peakKilobytes, opening.searchedPeakKilobytes, opening.projects, opening.nodes, opening.treeMs,
                opening.treeCpuMs, opening.treeKilobytes);
    return 0;
}

bool RunOpening(const std::string& command, Opening& opening) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    const bool read = std::fscanf(child, "%lld %lld %lld %ld %ld %d %d %lld %lf %lld", &opening.startupMs, &opening.paintMs,
                                  &opening.cpuMs, &opening.peakKilobytes, &opening.searchedPeakKilobytes, &opening.projects,
                                  &opening.nodes, &opening.treeMs, &opening.treeCpuMs, &opening.treeKilobytes) == 10;
    return pclose(child) == 0 && read;
}

void BM_OpenPlan(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const fs::path data = fq::bench::WorkFolder() / ("data-" + std::to_string(tasks));
    fs::create_directories(data);
    const std::string file = (data / "Fennquill.xml").string();
    fq::bench::WritePlan(file, tasks);
    const std::string command = "HOME='" + fq::bench::WorkFolder().string() + "' XDG_DATA_HOME='" + data.string() +
                                "' XDG_CONFIG_HOME='" + (fq::bench::WorkFolder() / "config").string() +
                                "' QT_QPA_PLATFORM=offscreen '" + fs::read_symlink("/proc/self/exe").string() + "' --open";
    Opening opening;
    fq::bench::Stopwatch open, parse;
    for (auto _ : state) {
        parse.Start();
        fq::bench::ParseBare(file);
        parse.Stop();
        if (!RunOpening(command, opening)) state.SkipWithError("the opening process failed");
        const double openMs = static_cast<double>(opening.startupMs + opening.paintMs);
        open.Add(openMs, static_cast<double>(opening.cpuMs));
        state.SetIterationTime(openMs / 1000.0);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double fileMegabytes = static_cast<double>(fs::file_size(file)) / (1 << 20);
    const double peakMegabytes = static_cast<double>(opening.peakKilobytes) / 1024.0;
    state.counters["load_and_tree_ms"] = static_cast<double>(opening.startupMs);
    state.counters["first_paint_ms"] = static_cast<double>(opening.paintMs);
    state.counters["bare_parse_ms"] = parse.Wall() / iterations;
    state.counters["open_per_parse"] = open.Wall() / parse.Wall();
    state.counters["open_cpu_ms"] = open.Cpu() / iterations;
    state.counters["bare_parse_cpu_ms"] = parse.Cpu() / iterations;
    state.counters["open_cpu_per_parse_cpu"] = open.Cpu() / parse.Cpu();
    state.counters["tree_nodes"] = opening.nodes;
    state.counters["tree_ms"] = static_cast<double>(opening.treeMs);
    state.counters["tree_cpu_ms"] = opening.treeCpuMs;
    state.counters["tree_MB"] = static_cast<double>(opening.treeKilobytes) / 1024.0;
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["file_MB"] = fileMegabytes;
    state.counters["peak_per_file_size"] = peakMegabytes / fileMegabytes;
    const double searchedPeakMegabytes = static_cast<double>(opening.searchedPeakKilobytes) / 1024.0;
    state.counters["peak_after_search_MB"] = searchedPeakMegabytes;
    state.counters["peak_after_search_per_file_size"] = searchedPeakMegabytes / fileMegabytes;
    state.counters["projects"] = opening.projects;
}

BENCHMARK(BM_OpenPlan)->Arg(0)->Arg(10000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
