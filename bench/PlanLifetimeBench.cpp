// A plan's whole life at sizes up to 1 000 000 tasks: it is opened (Load),
// a task is edited (the first edit also builds the look-ups' indexes) and
// then another, the plan is saved and closed, each step timed, in a
// fresh process whose peak memory is reported against the file's size. The
// per-task figures of the sizes show whether anything grows faster than the
// plan. In the same run, in a process of their own, pugixml's bare parse of
// the same file and its durable bare save are timed, and each step is also
// given against them: the load, the first edit and the close against the
// bare parse, the save against the durable bare save, in elapsed and in
// processor time (the latter less disturbed by other work on a busy
// machine, and counting every thread's). 100 000 tasks always;
// 1 000 000 (a file of about 700 MB, a few GB of memory) only when
// FQ_BENCH_MILLION=1 is set.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Floors.h"
#include "PlanGenerator.h"
#include "uProject.h"

namespace {

namespace fs = std::filesystem;

using fq::bench::Stopwatch;

// One step timed on its own.
template <class Step>
Stopwatch Timed(Step step) {
    Stopwatch watch;
    watch.Start();
    step();
    watch.Stop();
    return watch;
}

// The task of the project at position, its last one, renamed and described
// after looking it up as a command does: by identifier, from the plan.
bool EditLastTask(fq::TSFProjectManager& manager, int position) {
    const fq::TSFProject& holder = manager.Projects.Items(position);
    const std::string taskId = holder.Tasks.Items(holder.Tasks.Count() - 1).ID;
    std::string projectId;
    if (!manager.FindTaskProject(taskId, projectId)) return false;
    fq::TSFProject& project = manager.Projects.Items(manager.Projects.IndexOfProjectOrTask(projectId));
    fq::TSFTask& task = project.Tasks.Items(project.Tasks.IndexOfTask(taskId));
    task.SetTaskName(task.TaskName + " (checked)");
    task.SetDescription("Edited in the lifetime benchmark.");
    return true;
}

// The steps of a plan's life, each in elapsed and processor milliseconds,
// and the peak memory.
struct Lifetime {
    Stopwatch load;
    Stopwatch firstEdit;  // the look-ups' indexes are built by the first
    Stopwatch edit;
    Stopwatch save;
    Stopwatch close;
    long peakKilobytes = 0;
};

void PrintStep(const Stopwatch& step) { std::printf("%f %f ", step.Wall(), step.Cpu()); }

bool ReadStep(FILE* from, Stopwatch& step) {
    double wall = 0, cpu = 0;
    if (std::fscanf(from, "%lf %lf", &wall, &cpu) != 2) return false;
    step.Add(wall, cpu);
    return true;
}

// In the fresh process: opening, editing the last task of the middle
// project and then of the one after it, saving and closing; prints a
// Lifetime's figures in their order.
int LiveThrough(const char* file) {
    Lifetime life;
    auto manager = std::make_unique<fq::TSFProjectManager>();
    manager->FileName = file;
    life.load = Timed([&] { manager->Load(); });
    const int middle = manager->Projects.Count() / 2;
    bool edited = true;
    life.firstEdit = Timed([&] { edited &= EditLastTask(*manager, middle); });
    life.edit = Timed([&] { edited &= EditLastTask(*manager, middle + 1); });
    if (!edited) return 1;
    life.save = Timed([&] { manager->Save(); });
    life.close = Timed([&] { manager.reset(); });
    for (const Stopwatch* step : {&life.load, &life.firstEdit, &life.edit, &life.save, &life.close}) PrintStep(*step);
    std::printf("%ld\n", fq::bench::StatusKilobytes("VmHWM:"));
    return 0;
}

// In a fresh process, so that its memory is not the lifetime's: the bare
// parse of the file, then the durable bare save of its document; prints both.
int TimeFloors(const char* file) {
    const Stopwatch parse = Timed([&] { fq::bench::ParseBare(file); });
    pugi::xml_document document;
    if (!document.load_file(file)) return 1;
    const std::string target = std::string(file) + ".bare";
    const Stopwatch save = Timed([&] { fq::bench::SaveBareDurably(document, target); });
    fs::remove(target);
    PrintStep(parse);
    PrintStep(save);
    std::printf("\n");
    return 0;
}

struct Floors {
    Stopwatch parse;
    Stopwatch durableSave;
};

bool ReadFloors(const std::string& command, Floors& floors) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    floors = {};
    const bool read = ReadStep(child, floors.parse) && ReadStep(child, floors.durableSave);
    return pclose(child) == 0 && read;
}

bool ReadLifetime(const std::string& command, Lifetime& life) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    life = {};
    bool read = true;
    for (Stopwatch* step : {&life.load, &life.firstEdit, &life.edit, &life.save, &life.close})
        read = read && ReadStep(child, *step);
    read = read && std::fscanf(child, "%ld", &life.peakKilobytes) == 1;
    return pclose(child) == 0 && read;
}

// The step's figures: its elapsed and processor time, per task, and both
// against the floor's.
void Report(benchmark::State& state, const std::string& name, const Stopwatch& step, const Stopwatch& floor,
            const std::string& floorName, int tasks) {
    state.counters[name + "_ms"] = step.Wall();
    state.counters[name + "_cpu_ms"] = step.Cpu();
    state.counters[name + "_us_per_task"] = step.Wall() * 1000.0 / tasks;
    state.counters[name + "_per_" + floorName] = step.Wall() / floor.Wall();
    state.counters[name + "_cpu_per_" + floorName + "_cpu"] = step.Cpu() / floor.Cpu();
}

void BM_PlanLifetime(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const std::string file = (fq::bench::WorkFolder() / ("plan-" + std::to_string(tasks) + ".xml")).string();
    fq::bench::WritePlan(file, tasks);
    const double fileMegabytes = static_cast<double>(fs::file_size(file)) / (1 << 20);
    const std::string self = "'" + fs::read_symlink("/proc/self/exe").string() + "'";
    Lifetime life;
    Floors floors;
    for (auto _ : state) {
        if (!ReadFloors(self + " --floors '" + file + "'", floors) || !ReadLifetime(self + " --live-through '" + file + "'", life))
            state.SkipWithError("the measuring process failed");
        state.SetIterationTime(
            (life.load.Wall() + life.firstEdit.Wall() + life.edit.Wall() + life.save.Wall() + life.close.Wall()) / 1000.0);
    }
    const double peakMegabytes = static_cast<double>(life.peakKilobytes) / 1024.0;
    state.counters["file_MB"] = fileMegabytes;
    state.counters["edit_ms"] = life.edit.Wall();
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["peak_per_file_size"] = peakMegabytes / fileMegabytes;
    state.counters["bare_parse_ms"] = floors.parse.Wall();
    state.counters["bare_parse_cpu_ms"] = floors.parse.Cpu();
    state.counters["bare_save_fsync_ms"] = floors.durableSave.Wall();
    state.counters["bare_save_fsync_cpu_ms"] = floors.durableSave.Cpu();
    Report(state, "load", life.load, floors.parse, "parse", tasks);
    Report(state, "first_edit", life.firstEdit, floors.parse, "parse", tasks);
    Report(state, "close", life.close, floors.parse, "parse", tasks);
    Report(state, "save", life.save, floors.durableSave, "bare_save", tasks);
    fs::remove(file);
}

bool MillionWanted() {
    const char* wanted = std::getenv("FQ_BENCH_MILLION");
    return wanted != nullptr && std::strcmp(wanted, "1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc == 3 && std::strcmp(argv[1], "--live-through") == 0) return LiveThrough(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--floors") == 0) return TimeFloors(argv[2]);
    auto* lifetime = benchmark::RegisterBenchmark("BM_PlanLifetime", BM_PlanLifetime)->Arg(100000);
    if (MillionWanted()) lifetime->Arg(1000000);
    lifetime->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fq::bench::WorkFolder());
    return 0;
}
