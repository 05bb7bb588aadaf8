// A plan's whole life at sizes up to 1 000 000 tasks: it is opened (Load),
// a task is edited, the plan is saved and closed, each step timed, in a
// fresh process whose peak memory is reported against the file's size. The
// per-task figures of the sizes show whether anything grows faster than the
// plan. 100 000 tasks always; 1 000 000 (a file of about 700 MB, a few GB of
// memory) only when FQ_BENCH_MILLION=1 is set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "PlanGenerator.h"
#include "uProject.h"

namespace {

namespace fs = std::filesystem;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// In the fresh process: the times of opening, editing the last task of the
// middle project, saving and closing, in milliseconds, then the peak memory
// in kilobytes.
int LiveThrough(const char* file) {
    auto manager = std::make_unique<fq::TSFProjectManager>();
    manager->FileName = file;
    auto start = std::chrono::steady_clock::now();
    manager->Load();
    const double load = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    const fq::TSFProject& middle = manager->Projects.Items(manager->Projects.Count() / 2);
    const std::string taskId = middle.Tasks.Items(middle.Tasks.Count() - 1).ID;
    std::string projectId;
    if (!manager->FindTaskProject(taskId, projectId)) return 1;
    fq::TSFProject& project = manager->Projects.Items(manager->Projects.IndexOfProjectOrTask(projectId));
    fq::TSFTask& task = project.Tasks.Items(project.Tasks.IndexOfTask(taskId));
    task.SetTaskName(task.TaskName + " (checked)");
    task.SetDescription("Edited in the lifetime benchmark.");
    const double edit = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    manager->Save();
    const double save = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    manager.reset();
    const double close = MillisecondsSince(start);
    std::printf("%f %f %f %f %ld\n", load, edit, save, close, fq::bench::StatusKilobytes("VmHWM:"));
    return 0;
}

void BM_PlanLifetime(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const std::string file = (fq::bench::WorkFolder() / ("plan-" + std::to_string(tasks) + ".xml")).string();
    fq::bench::WritePlan(file, tasks);
    const double fileMegabytes = static_cast<double>(fs::file_size(file)) / (1 << 20);
    const std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --live-through '" + file + "'";
    double load = 0, edit = 0, save = 0, close = 0;
    long peak = 0;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        if (child == nullptr || std::fscanf(child, "%lf %lf %lf %lf %ld", &load, &edit, &save, &close, &peak) != 5)
            state.SkipWithError("the measuring process failed");
        if (child != nullptr) pclose(child);
        state.SetIterationTime((load + edit + save + close) / 1000.0);
    }
    const double perTask = 1000.0 / tasks;  // milliseconds to microseconds per task
    state.counters["file_MB"] = fileMegabytes;
    state.counters["load_ms"] = load;
    state.counters["edit_ms"] = edit;
    state.counters["save_ms"] = save;
    state.counters["close_ms"] = close;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_per_file_size"] = static_cast<double>(peak) / 1024.0 / fileMegabytes;
    state.counters["load_us_per_task"] = load * perTask;
    state.counters["save_us_per_task"] = save * perTask;
    state.counters["close_us_per_task"] = close * perTask;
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
    auto* lifetime = benchmark::RegisterBenchmark("BM_PlanLifetime", BM_PlanLifetime)->Arg(100000);
    if (MillionWanted()) lifetime->Arg(1000000);
    lifetime->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fq::bench::WorkFolder());
    return 0;
}
