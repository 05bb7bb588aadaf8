// The folder marker's ini files: reading a folder's TaskId and marking the
// folder, for a normal small desktop.ini and for one whose section holds
// 20 000 comment lines before TaskId. Then the peak memory of reading and of
// writing a 20 MB desktop.ini (of blank lines, and of key lines), each in a
// fresh process of its own (this program, started again with --memory), as
// a multiple of the file's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Fennquill.h"
#include "PlanGenerator.h"
#include "TaskLaunch.h"
#include "profile.h"

namespace {

namespace fs = std::filesystem;

const char kTaskId[] = "0123456789ABCDEF0123456789ABCDEF";

// A marked folder whose marker section holds the given number of comment
// lines before its keys.
std::string MarkedFolder(int commentLines) {
    const fs::path folder = fq::bench::WorkFolder() / ("marked-" + std::to_string(commentLines));
    fs::create_directories(folder);
    std::ofstream ini(folder / "desktop.ini", std::ios::binary | std::ios::trunc);
    ini << "[.ShellClassInfo]\r\n";
    for (int i = 0; i < commentLines; ++i) ini << "; a note kept by hand, line " << i << "\r\n";
    ini << "IconFile=/opt/fennquill/res.icl\r\nIconIndex=27\r\nTaskId=" << kTaskId << "\r\n";
    return folder.string();
}

void BM_ReadTaskId(benchmark::State& state) {
    const std::string folder = MarkedFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string taskId = fennquill::MarkedTaskId(folder);
        if (taskId != kTaskId) state.SkipWithError("TaskId not read");
        benchmark::DoNotOptimize(taskId);
    }
}

// Marking, as the main program does through the shell library: an already
// marked folder gets the same three keys in place, so every iteration starts
// from the same file.
void BM_MarkFolder(benchmark::State& state) {
    const std::string folder = MarkedFolder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (SetFolderIcon(folder.c_str(), kTaskId, "/opt/fennquill/", 2, 5) != 0) state.SkipWithError("not marked");
}

BENCHMARK(BM_ReadTaskId)->ArgName("comment_lines")->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkFolder)->ArgName("comment_lines")->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

// In the fresh process: reads a key of the file (as every look-up does), then
// writes one (as marking does), and prints the peak memory in kilobytes
// before, after the read and after the write.
int MeasureMemory(const std::string& ini) {
    const long before = fq::bench::StatusKilobytes("VmHWM:");
    platform::ReadProfileValue(ini, ".ShellCLassInfo", "TaskId", "");
    const long read = fq::bench::StatusKilobytes("VmHWM:");
    const bool written = platform::WriteProfileValue(ini, ".ShellCLassInfo", "TaskId", kTaskId);
    const long write = fq::bench::StatusKilobytes("VmHWM:");
    std::printf("%ld %ld %ld %d\n", before, read, write, written ? 1 : 0);
    return 0;
}

// A desktop.ini of about 20 MB: a section of blank lines or of key lines,
// then the marker's section.
std::string LargeFile(bool blankLines) {
    const fs::path file = fq::bench::WorkFolder() / (blankLines ? "blank.ini" : "keys.ini");
    std::ofstream ini(file, std::ios::binary | std::ios::trunc);
    ini << "[Filler]\r\n";
    const std::string line = blankLines ? "\r\n" : "Key=a value of some length\r\n";
    for (std::size_t size = 0; size < 20u << 20; size += line.size()) ini << line;
    ini << "[.ShellClassInfo]\r\nTaskId=old\r\n";
    return file.string();
}

void BM_ProfileMemory(benchmark::State& state) {
    const std::string ini = LargeFile(state.range(0) == 1);
    const std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --memory '" + ini + "'";
    long before = 0, read = 0, write = 0;
    int written = 0;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        if (child == nullptr || std::fscanf(child, "%ld %ld %ld %d", &before, &read, &write, &written) != 4 || !written)
            state.SkipWithError("the measuring process failed");
        if (child != nullptr) pclose(child);
    }
    const double fileKilobytes = static_cast<double>(fs::file_size(ini)) / 1024.0;
    state.counters["file_MB"] = fileKilobytes / 1024.0;
    state.counters["read_peak_MB"] = static_cast<double>(read - before) / 1024.0;
    state.counters["write_peak_MB"] = static_cast<double>(write - before) / 1024.0;
    state.counters["read_factor"] = static_cast<double>(read - before) / fileKilobytes;
    state.counters["write_factor"] = static_cast<double>(write - before) / fileKilobytes;
}

BENCHMARK(BM_ProfileMemory)->ArgName("blank_lines")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0) return MeasureMemory(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fq::bench::WorkFolder());
    return 0;
}
