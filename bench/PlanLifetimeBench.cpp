// A plan's whole life at sizes up to 1 000 000 tasks: it is opened (Load),
// a task is edited (the first edit also builds the look-ups' indexes) and
// then another, the plan is saved and closed, each step timed, in a
// fresh process whose peak memory is reported against the file's size. The
// per-task figures of the sizes show whether anything grows faster than the
// plan. In the same run, in a process of their own, pugixml's bare parse of
// the same file and its durable bare save are timed, and each step is also
// given against them: the load, the first edit and the close against the
// bare parse, the save against the durable bare save. 100 000 tasks always;
// 1 000 000 (a file of about 700 MB, a few GB of memory) only when
// FQ_BENCH_MILLION=1 is set.
#include <benchmark/benchmark.h>

#include <chrono>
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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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

// The steps of a plan's life, in milliseconds, and the peak memory.
struct Lifetime {
    double load = 0;
    double firstEdit = 0;  // the look-ups' indexes are built by the first
    double edit = 0;
    double save = 0;
    double close = 0;
    long peakKilobytes = 0;
};

// In the fresh process: opening, editing the last task of the middle
// project and then of the one after it, saving and closing; prints a
// Lifetime's figures in their order.
int LiveThrough(const char* file) {
    Lifetime life;
    auto manager = std::make_unique<fq::TSFProjectManager>();
    manager->FileName = file;
    auto start = std::chrono::steady_clock::now();
    manager->Load();
    life.load = MillisecondsSince(start);

    const int middle = manager->Projects.Count() / 2;
    start = std::chrono::steady_clock::now();
    if (!EditLastTask(*manager, middle)) return 1;
    life.firstEdit = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    if (!EditLastTask(*manager, middle + 1)) return 1;
    life.edit = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    manager->Save();
    life.save = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    manager.reset();
    life.close = MillisecondsSince(start);
    std::printf("%f %f %f %f %f %ld\n", life.load, life.firstEdit, life.edit, life.save, life.close,
                fq::bench::StatusKilobytes("VmHWM:"));
    return 0;
}

// In a fresh process, so that its memory is not the lifetime's: the bare
// parse of the file, then the durable bare save of its document; prints both
// in milliseconds.
int TimeFloors(const char* file) {
    auto start = std::chrono::steady_clock::now();
    fq::bench::ParseBare(file);
    const double parse = MillisecondsSince(start);
    pugi::xml_document document;
    if (!document.load_file(file)) return 1;
    const std::string target = std::string(file) + ".bare";
    start = std::chrono::steady_clock::now();
    fq::bench::SaveBareDurably(document, target);
    const double save = MillisecondsSince(start);
    fs::remove(target);
    std::printf("%f %f\n", parse, save);
    return 0;
}

struct Floors {
    double parse = 0;
    double durableSave = 0;
};

bool ReadFloors(const std::string& command, Floors& floors) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    const bool read = std::fscanf(child, "%lf %lf", &floors.parse, &floors.durableSave) == 2;
    return pclose(child) == 0 && read;
}

bool ReadLifetime(const std::string& command, Lifetime& life) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    const bool read = std::fscanf(child, "%lf %lf %lf %lf %lf %ld", &life.load, &life.firstEdit, &life.edit, &life.save,
                                  &life.close, &life.peakKilobytes) == 6;
    return pclose(child) == 0 && read;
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
        state.SetIterationTime((life.load + life.firstEdit + life.edit + life.save + life.close) / 1000.0);
    }
    const double perTask = 1000.0 / tasks;  // milliseconds to microseconds per task
    const double peakMegabytes = static_cast<double>(life.peakKilobytes) / 1024.0;
    state.counters["file_MB"] = fileMegabytes;
    state.counters["load_ms"] = life.load;
    state.counters["first_edit_ms"] = life.firstEdit;
    state.counters["edit_ms"] = life.edit;
    state.counters["save_ms"] = life.save;
    state.counters["close_ms"] = life.close;
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["peak_per_file_size"] = peakMegabytes / fileMegabytes;
    state.counters["load_us_per_task"] = life.load * perTask;
    state.counters["first_edit_us_per_task"] = life.firstEdit * perTask;
    state.counters["save_us_per_task"] = life.save * perTask;
    state.counters["close_us_per_task"] = life.close * perTask;
    state.counters["bare_parse_ms"] = floors.parse;
    state.counters["bare_save_fsync_ms"] = floors.durableSave;
    state.counters["load_per_parse"] = life.load / floors.parse;
    state.counters["first_edit_per_parse"] = life.firstEdit / floors.parse;
    state.counters["close_per_parse"] = life.close / floors.parse;
    state.counters["save_per_bare_save"] = life.save / floors.durableSave;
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
