// Loading and saving plans of 1 000, 10 000 and 100 000 tasks, beside
// pugixml's bare parse and serialisation of the same file, and the
// identifier look-ups. Peak memory of a load is reported against the size of
// the file. BM_LoadAgainstBareParse and BM_SaveAgainstDurableBareSave time
// both sides in the same iteration and print their ratios, elapsed and in
// processor time. A plan's whole
// life, up to 1 000 000 tasks, is in PlanLifetimeBench.cpp.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Floors.h"
#include "PlanGenerator.h"
#include "ProjectFileReading.h"
#include "fileio.h"
#include "uProject.h"

namespace {

namespace fs = std::filesystem;
using fq::bench::Stopwatch;

// The saved plan of each size, made once.
const std::string& PlanFile(int taskCount) {
    static std::map<int, std::string> files;
    auto found = files.find(taskCount);
    if (found != files.end()) return found->second;
    const std::string file = (fq::bench::WorkFolder() / ("plan-" + std::to_string(taskCount) + ".xml")).string();
    fq::bench::WritePlan(file, taskCount);
    return files[taskCount] = file;
}

double FileMegabytes(int taskCount) { return static_cast<double>(fs::file_size(PlanFile(taskCount))) / (1 << 20); }

// Freed memory kept by the allocator would spare the next reading the
// system's page faults, which a program's first reading pays: given back,
// untimed, so that each reading starts as at start-up.
void GiveBackFreedMemory() { malloc_trim(0); }

// Releasing a plan also leaves its many small blocks in the allocator's fast
// lists, which the next large allocation sorts out.
void ReleasePlan(std::unique_ptr<fq::TSFProjectManager>& manager) {
    manager.reset();
    GiveBackFreedMemory();
}

// As at start-up: a fresh manager reads the file. Releasing the plan
// afterwards is not timed.
void BM_Load(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const std::string& file = PlanFile(tasks);
    for (auto _ : state) {
        auto manager = std::make_unique<fq::TSFProjectManager>();
        manager->FileName = file;
        manager->Load();
        state.PauseTiming();
        ReleasePlan(manager);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = FileMegabytes(tasks);
}

// The mean times of both sides, elapsed and in processor time, and their
// ratios, as counters.
void ReportAgainstFloor(benchmark::State& state, const char* ours, const Stopwatch& our, const char* floor, const Stopwatch& bare) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters[std::string(ours) + "_ms"] = our.Wall() / iterations;
    state.counters[std::string(floor) + "_ms"] = bare.Wall() / iterations;
    state.counters[std::string(ours) + "_cpu_ms"] = our.Cpu() / iterations;
    state.counters[std::string(floor) + "_cpu_ms"] = bare.Cpu() / iterations;
    state.counters["ratio"] = our.Wall() / bare.Wall();
    state.counters["cpu_ratio"] = our.Cpu() / bare.Cpu();
}

// Load and pugixml's bare parse of the same file, one after the other in
// each iteration, so that both meet the same load of the machine, and both
// as at start-up. The empty plan shows what Load costs whatever the plan.
void BM_LoadAgainstBareParse(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const std::string& file = PlanFile(tasks);
    Stopwatch load, bare;
    for (auto _ : state) {
        bare.Start();
        fq::bench::ParseBare(file);
        bare.Stop();
        state.PauseTiming();
        GiveBackFreedMemory();
        state.ResumeTiming();
        load.Start();
        auto manager = std::make_unique<fq::TSFProjectManager>();
        manager->FileName = file;
        manager->Load();
        load.Stop();
        state.PauseTiming();
        ReleasePlan(manager);
        state.ResumeTiming();
    }
    ReportAgainstFloor(state, "load", load, "bare_parse", bare);
}

// Reading the file's bytes in pieces, as Load does, against parsing them
// whole: what holding only a piece's document at a time costs in time.
void BM_PiecesAgainstWholeParse(benchmark::State& state) {
    const std::string& file = PlanFile(static_cast<int>(state.range(0)));
    const platform::ReadRules anyFile{platform::Links::Follow, platform::kNoSizeLimit};
    Stopwatch pieces, whole;
    for (auto _ : state) {
        for (const std::size_t pieceSize : {std::size_t{0}, fq::kProjectFilePieceSize}) {
            auto projects = std::make_unique<fq::TSFProjectCollection>();
            fq::ProjectFileNotes notes;
            Stopwatch& watch = pieceSize == 0 ? whole : pieces;
            watch.Start();
            fq::ReadProjectFile([&](const platform::ReadProgress& progress) { return platform::ReadFileBytes(file, anyFile, progress); },
                                file, *projects, notes, pieceSize);
            watch.Stop();
            state.PauseTiming();
            projects.reset();
            state.ResumeTiming();
        }
    }
    ReportAgainstFloor(state, "in_pieces", pieces, "whole", whole);
}

// Save and the durable bare serialisation of the same plan, one after the
// other in each iteration.
void BM_SaveAgainstDurableBareSave(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    fq::TSFProjectManager manager;
    manager.FileName = PlanFile(tasks);
    manager.Load();
    manager.FileName = (fq::bench::WorkFolder() / "saved.xml").string();
    pugi::xml_document document;
    document.load_file(PlanFile(tasks).c_str());
    const std::string bare = (fq::bench::WorkFolder() / "bare.xml").string();
    Stopwatch save, floor;
    for (auto _ : state) {
        floor.Start();
        fq::bench::SaveBareDurably(document, bare);
        floor.Stop();
        save.Start();
        manager.Save();
        save.Stop();
    }
    ReportAgainstFloor(state, "save", save, "bare_save_fsync", floor);
}

// Loading again into a manager that already holds the plan: the old plan
// is released first.
void BM_Reload(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    fq::TSFProjectManager manager;
    manager.FileName = PlanFile(tasks);
    manager.Load();
    for (auto _ : state) manager.Load();
}

void BM_BarePugixmlParse(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const std::string& file = PlanFile(tasks);
    for (auto _ : state) fq::bench::ParseBare(file);
    state.counters["file_MB"] = FileMegabytes(tasks);
}

void BM_Save(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    fq::TSFProjectManager manager;
    manager.FileName = PlanFile(tasks);
    manager.Load();
    manager.FileName = (fq::bench::WorkFolder() / "saved.xml").string();
    for (auto _ : state) manager.Save();
}

void BM_BarePugixmlSave(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    pugi::xml_document document;
    document.load_file(PlanFile(tasks).c_str());
    const std::string target = (fq::bench::WorkFolder() / "bare.xml").string();
    for (auto _ : state) fq::bench::SaveBareDurably(document, target);
}

// A loaded plan and the identifier of its very last task: the worst case of
// the look-ups that scan from the front.
struct LookUpFixture {
    explicit LookUpFixture(int tasks) {
        manager.FileName = PlanFile(tasks);
        manager.Load();
        const fq::TSFProject& project = manager.Projects.Items(manager.Projects.Count() - 1);
        lastTask = project.Tasks.Items(project.Tasks.Count() - 1).ID;
    }
    fq::TSFProjectManager manager;
    std::string lastTask;
};

void BM_IndexOfProjectOrTask(benchmark::State& state) {
    LookUpFixture plan(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(plan.manager.Projects.IndexOfProjectOrTask(plan.lastTask));
}

void BM_FindTaskProject(benchmark::State& state) {
    LookUpFixture plan(static_cast<int>(state.range(0)));
    std::string projectId;
    for (auto _ : state) benchmark::DoNotOptimize(plan.manager.FindTaskProject(plan.lastTask, projectId));
}

void BM_IsProjectId(benchmark::State& state) {
    LookUpFixture plan(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(plan.manager.IsProjectId(plan.lastTask));
}

// Run in a process of its own (see main): loads the file and prints the
// peak memory of the process above what it held just before the load, and
// the heap the loaded plan holds, in kilobytes.
int PrintPeakMemoryOfLoad(const char* file) {
    fq::TSFProjectManager manager;
    manager.FileName = file;
    const long before = fq::bench::StatusKilobytes("VmRSS:");
    const std::size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    manager.Load();
    const std::size_t heapAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
    std::printf("%ld %zu\n", fq::bench::StatusKilobytes("VmHWM:") - before, (heapAfter - heapBefore) / 1024);
    return 0;
}

// Peak memory of a load in a fresh process, where no memory freed earlier
// is there to be reused, against the size of the file.
void BM_LoadPeakMemory(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --peak-memory-of-load '" + PlanFile(tasks) + "'";
    double peakMegabytes = 0, planMegabytes = 0;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        long kilobytes = -1;
        std::size_t planKilobytes = 0;
        if (child == nullptr || std::fscanf(child, "%ld %zu", &kilobytes, &planKilobytes) != 2)
            state.SkipWithError("the measuring process failed");
        if (child != nullptr) pclose(child);
        peakMegabytes = static_cast<double>(kilobytes) / 1024;
        planMegabytes = static_cast<double>(planKilobytes) / 1024;
    }
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["file_MB"] = FileMegabytes(tasks);
    state.counters["peak_per_file_size"] = peakMegabytes / FileMegabytes(tasks);
    state.counters["plan_heap_MB"] = planMegabytes;
    state.counters["plan_heap_per_file_size"] = planMegabytes / FileMegabytes(tasks);
}

// The processor time of these is the whole process's: Load's reading
// thread included.
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reload)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePugixmlParse)->Arg(1000)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePugixmlSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAgainstBareParse)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PiecesAgainstWholeParse)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAgainstDurableBareSave)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexOfProjectOrTask)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindTaskProject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsProjectId)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadPeakMemory)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory-of-load") == 0) return PrintPeakMemoryOfLoad(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(fq::bench::WorkFolder());
    return 0;
}
