// The marking pass on Linux, without a session bus: the user's .hidden and
// .directory, and what someone may put in their place or in desktop.ini's,
// come out of a pass as out of SetFolderIcon, and every folder changes, for
// the file managers' watches, after its picture is named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "MarkedBothWays.h"
#include "MarkerAttempts.h"
#include "MarkerFile.h"
#include "PictureInstallation.h"
#include "PlantedFiles_posix.h"
#include "TempFolder.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using fq::test::TempFolder;

// A folder with plant at its file name.
template <fq::test::Plant plant>
void FolderWith(const TempFolder& temp, const std::string& name, const char* file) {
    plant(temp, temp.MakeFolder(name) + "/" + file);
}

void UsersHiddenFile(const TempFolder& temp, const std::string& name) {
    temp.MakeFolder(name);
    temp.WriteFile(name + "/.hidden", "notes.bak\r\nold\r\n");
}

void UsersDirectoryFile(const TempFolder& temp, const std::string& name) {
    temp.MakeFolder(name);
    temp.WriteFile(name + "/.directory", "[Desktop Entry]\nIcon=folder-red\n[Dolphin]\nViewMode=1\n");
}

void DirectoryFileLinked(const TempFolder& temp, const std::string& name) {
    FolderWith<fq::test::LinkToUsersFile>(temp, name, ".directory");
}

void HiddenFileFifo(const TempFolder& temp, const std::string& name) {
    FolderWith<fq::test::Fifo>(temp, name, ".hidden");
}

void DesktopIniLinkedToNowhere(const TempFolder& temp, const std::string& name) {
    FolderWith<fq::test::LinkToNowhere>(temp, name, "desktop.ini");
}

// The folder chosen may itself be a link to a folder, here beside it.
void LinkToAFolder(const TempFolder& temp, const std::string& name) {
    temp.MakeFolder(name + "-target");
    std::filesystem::create_directory_symlink(std::filesystem::path(name).filename().string() + "-target", temp / name);
}

void Folder(const TempFolder& temp, const std::string& name) { temp.MakeFolder(name); }

const std::vector<FolderCase> kCases = {
    {"UsersHiddenFile", UsersHiddenFile},
    {"UsersDirectoryFile", UsersDirectoryFile},
    {"DirectoryFileLinked", DirectoryFileLinked},
    {"HiddenFileFifo", HiddenFileFifo},
    {"DesktopIniLinkedToNowhere", DesktopIniLinkedToNowhere},
    {"LinkToAFolder", LinkToAFolder},
    {"Plain", Folder},
};

bool IsRefused(const FolderCase& folderCase) {
    return folderCase.layOut == DirectoryFileLinked || folderCase.layOut == HiddenFileFifo ||
           folderCase.layOut == DesktopIniLinkedToNowhere;
}

TEST(MarkingPassOnLinux, MarksEachFolderAsSetFolderIconDoes) {
    TempFolder temp;
    const MarkedBothWays marked = MarkBothWays(temp, kCases, InstalledProgramFolder());
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_EQ(StateAt(marked.onePass[i]), StateAt(marked.oneByOne[i]));
        EXPECT_EQ(marked.onePassMessages[i], marked.oneByOneMessages[i]);
        EXPECT_EQ(marked.onePassMessages[i].empty(), !IsRefused(kCases[i])) << marked.onePassMessages[i];
    }
    EXPECT_EQ(StateAt(temp / "one-pass/LinkToAFolder-target"), StateAt(temp / "one-by-one/LinkToAFolder-target"));
    EXPECT_EQ(MarkedTaskId(temp / "one-pass/LinkToAFolder-target"), kTask);
}

// A long pass, the folders that fail in their files in each way between
// the others: each folder is marked as SetFolderIcon marks it, and what
// failed is told of that folder alone.
TEST(MarkingPassOnLinux, EachFolderOfALongPassIsMarkedAndToldOfOnItsOwn) {
    TempFolder temp;
    std::deque<std::string> names;
    std::vector<FolderCase> cases;
    for (int round = 0; round < 6; ++round) {
        for (const FolderCase& folderCase : kCases) {
            names.push_back(std::string(folderCase.name) + "-" + std::to_string(round));
            cases.push_back({names.back().c_str(), folderCase.layOut});
        }
    }

    const MarkedBothWays marked = MarkBothWays(temp, cases, InstalledProgramFolder());

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(StateAt(marked.onePass[i]), StateAt(marked.oneByOne[i]));
        EXPECT_EQ(marked.onePassMessages[i], marked.oneByOneMessages[i]);
        if (IsRefused(cases[i]))
            EXPECT_THAT(marked.onePassMessages[i], testing::StartsWith("Unable to write to " + marked.oneByOne[i] + "/"));
        else
            EXPECT_EQ(marked.onePassMessages[i], "");
    }
}

TEST(MarkingPassOnLinux, WithoutASessionBusLeavesTheMetadataStoreAloneQuietly) {
    ASSERT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    TempFolder temp;
    const std::vector<std::string> folders = {temp.MakeFolder("Notes"), temp.MakeFolder("Drafts")};
    testing::internal::CaptureStderr();
    const PassOutcome pass = MarkingPass(folders);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pass.failed, 0);
    for (const std::string& folder : folders) EXPECT_EQ(MarkedTaskId(folder), kTask);
}

// What inotify watches on a parent folder and on folders in it see, in
// order: "<folder> changed" for a folder's own change, "<folder>/.directory"
// for that file put in place.
class Watch {
public:
    Watch(const std::string& parent, const std::vector<std::string>& folders)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        parent_ = inotify_add_watch(fd_, parent.c_str(), IN_ATTRIB);
        for (const std::string& folder : folders)
            names_[inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO)] = std::filesystem::path(folder).filename();
    }
    ~Watch() { close(fd_); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string name = event->len > 0 ? event->name : "";
                if (event->wd == parent_) events.push_back(name + " changed");
                if (event->wd != parent_ && name == ".directory") events.push_back(names_.at(event->wd) + "/" + name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

private:
    int fd_;
    int parent_;
    std::map<int, std::string> names_;
};

// Each file manager draws a folder again when its watch on the parent sees
// the folder change; by then the picture has to be in place.
TEST(MarkingPassOnLinux, ChangesEachFolderAfterItsPictureIsNamed) {
    TempFolder temp;
    const std::vector<std::string> folders = {temp.MakeFolder("a"), temp.MakeFolder("b"), temp.MakeFolder("c")};
    const Watch watch(temp.Path().string(), folders);
    ASSERT_EQ(MarkingPass(folders).failed, 0);
    const std::vector<std::string> events = watch.Events();
    for (const std::string name : {"a", "b", "c"}) {
        const auto named = std::find(events.begin(), events.end(), name + "/.directory");
        const auto changed = std::find(events.rbegin(), events.rend(), name + " changed");
        ASSERT_NE(named, events.end()) << name;
        ASSERT_NE(changed, events.rend()) << name;
        EXPECT_GT(changed.base() - 1 - events.begin(), named - events.begin()) << name;
    }
}

}  // namespace
}  // namespace fennquill
