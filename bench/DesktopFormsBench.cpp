// Marking a folder on Linux, with what the file managers of the desktop read
// besides desktop.ini: the whole marking through the shell library and its
// parts one by one, then the marking pass of a task with 100 folders (what
// SetProgress and SetPriority run) and the two passes of the task dialog's
// OK after a change of progress alone; first without a session bus, then on
// a session bus of its own with gvfsd and the metadata store. The folders
// are in the home folder, where a user's work lives. The program runs in
// temporary HOME and XDG folders and never reaches the user's bus.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DirectoryFile_posix.h"
#include "Fennquill.h"
#include "MarkerFile.h"
#include "FolderMetadata_posix.h"
#include "GvfsSessionBus_posix.h"
#include "PictureInstallation.h"
#include "ShellLibraryMarker.h"
#include "StatusPictures.h"
#include "TestEnvironment.h"
#include "fileattributes.h"
#include "folders.h"
#include "profile.h"
#include "uProject.h"

namespace {

const char kTaskId[] = "0123456789ABCDEF0123456789ABCDEF";

std::string Picture() { return fennquill::StatusPictureFile(fennquill::test::InstalledProgramFolder(), 27); }

// What marking wrote before the desktop's forms: desktop.ini's three keys
// and the attributes.
void BM_DesktopIniAlone(benchmark::State& state, const std::string& folder) {
    const std::string ini = fennquill::MarkerFileOf(folder);
    for (auto _ : state) {
        for (const auto& [key, value] : {std::pair{"IconFile", "/opt/fq/bin/res.icl"}, {"IconIndex", "27"}, {"TaskId", kTaskId}})
            if (!platform::WriteProfileValue(ini, fennquill::kMarkerSection, key, value)) state.SkipWithError("not written");
        platform::SetFileAttributesOf(ini, platform::kAttributeSystem, platform::Links::NotFollowed);
        platform::SetFileAttributesOf(folder, platform::kAttributeSystem);
    }
}

void BM_DirectoryFile(benchmark::State& state, const std::string& folder) {
    for (auto _ : state) fennquill::SetDirectoryIcon(folder, Picture());
}

// Without a bus this is the look for one, which finds none.
void BM_Metadata(benchmark::State& state, const std::string& folder) {
    for (auto _ : state) fennquill::SetMetadataPicture(folder, Picture());
}

void BM_WholeMarking(benchmark::State& state, const std::string& folder) {
    const std::string program = fennquill::test::InstalledProgramFolder();
    for (auto _ : state)
        if (SetFolderIcon(folder.c_str(), kTaskId, program.c_str(), 3, 5) != 0) state.SkipWithError("not marked");
}

constexpr int kPassFolders = 100;

// The pass marks with the program's own folder, as the program does; the
// status pictures are beside it once the build drew them (the counter says
// whether they were, as without them the pass removes the forms instead).
// A task of the plan with kPassFolders folders in folder.
class HundredFolders {
public:
    explicit HundredFolders(const std::string& folder)
        : task_(AddTask(plan_.Projects.Items(plan_.Projects.IndexOfProjectOrTask(plan_.AddProject("Bench"))))) {
        for (int i = 0; i < kPassFolders; ++i) {
            const std::string path = folder + "/folder-" + std::to_string(i);
            std::filesystem::create_directories(path);
            failures_.Add(task_.AddFolder(path, "folder " + std::to_string(i), marker_));
        }
    }
    fq::TSFTask& Task() { return task_; }
    fq::FolderMarker& Marker() { return marker_; }
    // What adding the folders could not mark.
    const fq::MarkingFailures& Failures() const { return failures_; }

private:
    static fq::TSFTask& AddTask(fq::TSFProject& project) {
        return project.Tasks.Items(project.Tasks.IndexOfTask(project.AddTask("Hundred folders", "")));
    }

    fq::ShellLibraryMarker marker_;
    fq::TSFProjectManager plan_;
    fq::TSFTask& task_;
    fq::MarkingFailures failures_;
};

void CountFolders(benchmark::State& state) {
    state.counters["folders"] = kPassFolders;
    state.counters["pictures_installed"] =
        platform::PathExists(fennquill::StatusPictureFile(platform::ProgramDirectory(), 0)) ? 1 : 0;
}

// Each pass moves the progress on, so that every marker changes.
template <class Passes>
void MarkEachIteration(benchmark::State& state, const std::string& folder, Passes passes) {
    HundredFolders folders(folder);
    fq::MarkingFailures failures = folders.Failures();
    int progress = 0;
    for (auto _ : state) {
        progress = (progress + 1) % 11;
        failures.Add(passes(folders.Task(), folders.Marker(), progress));
    }
    if (!failures.Empty()) state.SkipWithError(failures.Items().front().cause.c_str());
    CountFolders(state);
}

void BM_MarkingPass(benchmark::State& state, const std::string& folder) {
    MarkEachIteration(state, folder, [](fq::TSFTask& task, fq::FolderMarker& marker, int progress) {
        return task.SetProgress(progress, marker);
    });
}

// What the task dialog's OK runs when only the progress was changed: the
// second pass finds every marker as it should be.
void BM_DialogPasses(benchmark::State& state, const std::string& folder) {
    MarkEachIteration(state, folder, [](fq::TSFTask& task, fq::FolderMarker& marker, int progress) {
        fq::MarkingFailures failures = task.SetProgress(progress, marker);
        failures.Add(task.SetPriority(task.Priority, marker));
        return failures;
    });
}

// Each benchmark runs with the session bus's address in the environment, or
// without it, as the marker looks for the bus at every call. Its processor
// time is that of every thread of the program: GDBus talks to the bus on a
// thread of its own.
template <class Benchmark>
void Register(const std::string& name, Benchmark benchmark, const std::string& busAddress) {
    const std::string where = busAddress.empty() ? "no_bus" : "session_bus";
    // Outside the home folder every metadata call would also ask the store
    // for the folder's device.
    const std::string folder = std::string(std::getenv("HOME")) + "/" + name + "-" + where;
    std::filesystem::create_directories(folder);
    benchmark::RegisterBenchmark((name + "/" + where).c_str(), [=](benchmark::State& state) {
        if (busAddress.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
        benchmark(state, folder);
    })->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}

}  // namespace

int main(int argc, char** argv) {
    const fq::test::TestEnvironmentScope environment;
    benchmark::Initialize(&argc, argv);
    fennquill::test::GvfsSessionBus bus;
    bus.StartVfs();
    bus.StartStore();
    const std::string busAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    for (const std::string& address : {std::string(), busAddress}) {
        Register("BM_DesktopIniAlone", BM_DesktopIniAlone, address);
        Register("BM_DirectoryFile", BM_DirectoryFile, address);
        Register("BM_Metadata", BM_Metadata, address);
        Register("BM_WholeMarking", BM_WholeMarking, address);
        Register("BM_MarkingPass", BM_MarkingPass, address);
        Register("BM_DialogPasses", BM_DialogPasses, address);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
    return 0;
}
