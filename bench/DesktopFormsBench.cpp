// Marking a folder on Linux, with what the file managers of the desktop read
// besides desktop.ini: the whole marking through the shell library and its
// parts one by one, first without a session bus, then on a session bus of
// its own with gvfsd and the metadata store. The program runs in temporary
// HOME and XDG folders and never reaches the user's bus.
#include <benchmark/benchmark.h>

#include <string>

#include "DirectoryFile_posix.h"
#include "Fennquill.h"
#include "FolderMarker.h"
#include "FolderMetadata_posix.h"
#include "PictureInstallation.h"
#include "PrivateSessionBus_posix.h"
#include "StatusPictures.h"
#include "TempFolder.h"
#include "TestEnvironment.h"
#include "fileattributes.h"
#include "profile.h"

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

void RunAll(const std::string& where, const std::string& folder) {
    benchmark::RegisterBenchmark(("BM_DesktopIniAlone/" + where).c_str(), BM_DesktopIniAlone, folder)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_DirectoryFile/" + where).c_str(), BM_DirectoryFile, folder)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_Metadata/" + where).c_str(), BM_Metadata, folder)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_WholeMarking/" + where).c_str(), BM_WholeMarking, folder)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::ClearRegisteredBenchmarks();
}

}  // namespace

int main(int argc, char** argv) {
    const fq::test::TestEnvironmentScope environment;
    benchmark::Initialize(&argc, argv);
    const fq::test::TempFolder temp;
    RunAll("no_bus", temp.MakeFolder("Without a bus"));
    {
        fennquill::test::PrivateSessionBus bus;
        bus.StartVfs();
        bus.StartStore();
        RunAll("session_bus", temp.MakeFolder("On a session bus"));
    }
    benchmark::Shutdown();
    return 0;
}
