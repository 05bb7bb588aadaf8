// The ini files: reading a folder's TaskId and marking the folder, for a
// normal small desktop.ini and for the largest one a marker may be (its
// section full of comment lines before TaskId); looking a key up in, and
// writing one into, an ini document whose section holds 20 000 comment lines
// before it. Then the peak memory of reading and of writing a 20 MB ini
// document (of blank lines, and of key lines), each in a fresh process of
// its own (this program, started again with --memory), as a multiple of the
// file's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Fennquill.h"
#include "PictureInstallation.h"
#include "PlanGenerator.h"
#include "TaskLaunch.h"
#include "TestEnvironment.h"
#include "inidocument.h"

namespace {

namespace fs = std::filesystem;

const char kTaskId[] = "0123456789ABCDEF0123456789ABCDEF";

// A marker section with the given number of comment lines before its keys.
std::string MarkerText(int commentLines) {
    std::string text = "[.ShellClassInfo]\r\n";
    for (int i = 0; i < commentLines; ++i) text += "; a note kept by hand, line " + std::to_string(i) + "\r\n";
    return text + "IconFile=/opt/fennquill/res.icl\r\nIconIndex=27\r\nTaskId=" + kTaskId + "\r\n";
}

// The most comment lines that leave the marker within the size a marker may have.
constexpr int kLargestMarkerCommentLines = 1800;

std::string MarkedFolder(int commentLines) {
    const fs::path folder = fq::bench::WorkFolder() / ("marked-" + std::to_string(commentLines));
    fs::create_directories(folder);
    std::ofstream(folder / "desktop.ini", std::ios::binary | std::ios::trunc) << MarkerText(commentLines);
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
// from the same file. Then its status picture is named in .directory; the
// program has no session bus (bench_desktop_forms measures the forms).
void BM_MarkFolder(benchmark::State& state) {
    const std::string folder = MarkedFolder(static_cast<int>(state.range(0)));
    const std::string program = fennquill::test::InstalledProgramFolder();
    for (auto _ : state)
        if (SetFolderIcon(folder.c_str(), kTaskId, program.c_str(), 2, 5) != 0) state.SkipWithError("not marked");
}

BENCHMARK(BM_ReadTaskId)->ArgName("comment_lines")->Arg(0)->Arg(kLargestMarkerCommentLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkFolder)->ArgName("comment_lines")->Arg(0)->Arg(kLargestMarkerCommentLines)->Unit(benchmark::kMillisecond);

// The document itself, for any size: the key after the comment lines read,
// then the three marker keys written and the text made again.
void BM_DocumentLookUpAndWrite(benchmark::State& state) {
    const std::string text = MarkerText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::IniDocument document = platform::IniDocument::FromBytes(text);
        if (document.Value(".ShellCLassInfo", "TaskId") != kTaskId) state.SkipWithError("TaskId not read");
        for (const char* key : {"IconFile", "IconIndex", "TaskId"}) document.SetValue(".ShellCLassInfo", key, "new");
        benchmark::DoNotOptimize(document.Text());
    }
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1024.0;
}

BENCHMARK(BM_DocumentLookUpAndWrite)->ArgName("comment_lines")->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

// In the fresh process: loads the document and reads a key of it (as every
// look-up does), then writes one and makes the text (as marking does), and
// prints the peak memory in kilobytes before, after the read and after the
// write. A desktop.ini may not be this large; the document has no limit.
int MeasureMemory(const std::string& ini) {
    const long before = fq::bench::StatusKilobytes("VmHWM:");
    platform::IniDocument document =
        platform::IniDocument::Load(ini, {platform::Links::NotFollowed, platform::kNoSizeLimit});
    const bool found = document.Value(".ShellCLassInfo", "TaskId").has_value();
    const long read = fq::bench::StatusKilobytes("VmHWM:");
    document.SetValue(".ShellCLassInfo", "TaskId", kTaskId);
    const std::size_t written = document.Text().size();
    const long write = fq::bench::StatusKilobytes("VmHWM:");
    std::printf("%ld %ld %ld %d\n", before, read, write, found && written > 0 ? 1 : 0);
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

void BM_DocumentMemory(benchmark::State& state) {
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

BENCHMARK(BM_DocumentMemory)->ArgName("blank_lines")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0) return MeasureMemory(argv[2]);
    const fq::test::TestEnvironmentScope environment;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fq::bench::WorkFolder());
    return 0;
}
