// Replacing files in one step where POSIX adds to the shared behaviour:
// modes, symbolic links, a write failing half-way, files without a size;
// and reading only what the caller expects: no link where none is expected,
// no FIFO or device, never waiting on one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "PlantedFiles_posix.h"
#include "TempFolder.h"
#include "fileio.h"

namespace {

using namespace fq::test;
using platform::AtomicFileWriter;
using platform::FileError;

// Reading as the plan is read: any regular file, through a link.
constexpr platform::ReadRules kAnyFile{platform::Links::Follow, platform::kNoSizeLimit};

TEST(AtomicFileWriter, KeepsTheModeOfTheFileItReplaces) {
    TempFolder folder;
    const std::string target = folder.WriteFile("plan.xml", "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    AtomicFileWriter writer(target, platform::Links::Follow);
    writer.Commit();
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A new file gets the mode the process's umask gives every new file, and
// saving does not change that umask meanwhile for the other threads (the
// reader and search threads create files while the plan is saved).
TEST(AtomicFileWriter, ANewFileHasTheUmasksModeAndOtherThreadsKeepIt) {
    TempFolder folder;
    const mode_t previous = umask(027);
    std::atomic<bool> saving{true};
    std::vector<mode_t> othersModes;
    std::thread other([&] {
        for (int file = 0; saving.load(); ++file) {
            const std::string path = folder / ("other-" + std::to_string(file % 64));
            const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
            struct stat info {};
            if (fd >= 0 && fstat(fd, &info) == 0) othersModes.push_back(info.st_mode & 07777);
            if (fd >= 0) close(fd);
            unlink(path.c_str());
        }
    });
    for (int save = 0; save < 50000; ++save) {
        const std::string target = folder / ("new-" + std::to_string(save % 16) + ".xml");
        unlink(target.c_str());
        AtomicFileWriter writer(target, platform::Links::NotFollowed, platform::Durability::NotFlushed);
        writer.Commit();
    }
    saving = false;
    other.join();
    struct stat info {};
    ASSERT_EQ(stat((folder / "new-0.xml").c_str(), &info), 0);
    umask(previous);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_FALSE(othersModes.empty());
    EXPECT_EQ(std::count(othersModes.begin(), othersModes.end(), 0640u), static_cast<std::ptrdiff_t>(othersModes.size()));
}

// While it is written, the replacement of a private file is as private.
TEST(AtomicFileWriter, TheReplacementOfAPrivateFileIsPrivateWhileWritten) {
    TempFolder folder;
    const mode_t previous = umask(022);
    const std::string target = folder.WriteFile("plan.xml", "old");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    AtomicFileWriter writer(target, platform::Links::Follow);
    umask(previous);
    for (const std::string& name : folder.EntryNames()) {
        if (name == "plan.xml") continue;
        struct stat info {};
        ASSERT_EQ(stat((folder / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
    }
    EXPECT_EQ(folder.EntryNames().size(), 2u);
}

TEST(AtomicFileWriter, ReplacesTheFileALinkNamesAndKeepsTheLink) {
    TempFolder folder;
    const std::string real = folder.WriteFile("real.xml", "old");
    std::filesystem::create_symlink(real, folder / "link.xml");
    AtomicFileWriter writer(folder / "link.xml", platform::Links::Follow);
    writer.Write("new", 3);
    writer.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.xml"));
    EXPECT_EQ(folder.ReadFile("real.xml"), "new");
}

// A write that fails half-way (the file-size limit stands in for a full
// disk): the error reaches the caller and the old file is intact.
TEST(AtomicFileWriter, AWriteFailingHalfWayLeavesTheOldFile) {
    TempFolder folder;
    const std::string target = folder.WriteFile("plan.xml", "old plan");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        AtomicFileWriter writer(target, platform::Links::Follow);
        const std::string chunk(64 * 1024, 'y');
        for (int i = 0; i < 32; ++i) writer.Write(chunk.data(), chunk.size());
        writer.Commit();
    } catch (const FileError& error) {
        failed = true;
        EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(folder.ReadFile("plan.xml"), "old plan");
    EXPECT_EQ(folder.EntryNames(), std::vector<std::string>{"plan.xml"});
}

TEST(ReadFileBytes, ReadsAFileWithoutASize) {
    EXPECT_EQ(platform::ReadFileBytes("/proc/self/status", kAnyFile).View().substr(0, 5), "Name:");
}

// procfs gives the file no size: the limit holds while it is read.
TEST(ReadFileBytes, StopsReadingAFileWithoutASizeAtTheLimit) {
    try {
        platform::ReadFileBytes("/proc/self/status", {platform::Links::Follow, 16});
        FAIL() << "read whole";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "Unable to read \"/proc/self/status\": it is larger than 16 bytes");
    }
}

constexpr char kLink[] = "it is a symbolic link, which is not followed";

struct PlantedCase {
    const char* name;
    platform::Links links;
    const char* cause;
    fq::test::Plant plant;
};

void PrintTo(const PlantedCase& planted, std::ostream* out) { *out << planted.name; }

class ReadingPlanted : public testing::TestWithParam<PlantedCase> {};

// Refused at once, with the cause, and never waited on: a FIFO without a
// writer would block an open or a read for ever (the test's time limit
// guards that).
TEST_P(ReadingPlanted, IsRefusedWithItsCause) {
    TempFolder folder;
    const std::string path = folder / "desktop.ini";
    GetParam().plant(folder, path);
    try {
        platform::ReadFileBytes(path, {GetParam().links, platform::kNoSizeLimit});
        FAIL() << "read";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to read \"" + path + "\": " + GetParam().cause);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingPlanted,
    testing::Values(PlantedCase{"LinkToAFile", platform::Links::NotFollowed, kLink, LinkToUsersFile},
                    PlantedCase{"DanglingLink", platform::Links::NotFollowed, kLink, LinkToNowhere},
                    PlantedCase{"LinkToDevZero", platform::Links::NotFollowed, kLink, LinkToDevZero},
                    PlantedCase{"DevZeroThroughAFollowedLink", platform::Links::Follow,
                                "it is a device, not a regular file", LinkToDevZero},
                    PlantedCase{"Fifo", platform::Links::NotFollowed, "it is a FIFO, not a regular file", Fifo},
                    PlantedCase{"FifoWithLinksFollowed", platform::Links::Follow, "it is a FIFO, not a regular file", Fifo},
                    PlantedCase{"FifoThroughAFollowedLink", platform::Links::Follow, "it is a FIFO, not a regular file",
                                LinkToFifo}),
    [](const testing::TestParamInfo<PlantedCase>& param) { return std::string(param.param.name); });

TEST(ReadFileBytes, FollowsALinkWhenToldTo) {
    TempFolder folder;
    std::filesystem::create_symlink(UsersFile(folder), folder / "link.txt");
    EXPECT_EQ(platform::ReadFileBytes(folder / "link.txt", kAnyFile).View(), "the user's own text\n");
}

// Not following, the writer replaces a link in its place by the new file and
// leaves what it named as it was: bytes, mode and extended attributes.
TEST(AtomicFileWriter, ReplacesALinkItDoesNotFollow) {
    TempFolder folder;
    const std::string users = UsersFile(folder);
    const auto before = StateOf(users);
    std::filesystem::create_symlink(users, folder / "desktop.ini");
    AtomicFileWriter writer(folder / "desktop.ini", platform::Links::NotFollowed);
    writer.Write("[S]\r\n", 5);
    writer.Commit();
    EXPECT_EQ(StateOf(users), before);
    const auto written = StateOf(folder / "desktop.ini");
    EXPECT_EQ(written.kind, "file");
    EXPECT_EQ(written.contents, "[S]\r\n");
    EXPECT_TRUE(written.userAttributes.empty()) << written;
}

// However little a replaced file must survive a power cut, what it replaces
// and what it leaves behind are the same: a file is replaced keeping its
// mode and the user's attributes, a link is replaced and what it names is
// left alone, a folder in the way stays and fails the commit.
class ReplacingAtEveryDurability : public testing::TestWithParam<platform::Durability> {
protected:
    void Replace(const std::string& path) {
        AtomicFileWriter writer(path, platform::Links::NotFollowed, GetParam());
        writer.Write("[S]\r\n", 5);
        writer.Commit();
    }

    TempFolder folder;
    std::string target = folder / "desktop.ini";
};

TEST_P(ReplacingAtEveryDurability, AMissingFileIsMade) {
    Replace(target);
    EXPECT_EQ(folder.ReadFile("desktop.ini"), "[S]\r\n");
    EXPECT_EQ(folder.EntryNames(), std::vector<std::string>{"desktop.ini"});
}

TEST_P(ReplacingAtEveryDurability, AFileIsReplacedKeepingItsModeAndAttributes) {
    const std::string users = UsersFile(folder);
    std::filesystem::rename(users, target);
    Replace(target);
    const FileState written = StateOf(target);
    EXPECT_EQ(written.kind, "file");
    EXPECT_EQ(written.contents, "[S]\r\n");
    EXPECT_EQ(written.mode, 0600u);
    EXPECT_EQ(written.userAttributes, (std::map<std::string, std::string>{{"user.mine", "keep"}}));
    EXPECT_EQ(folder.EntryNames(), std::vector<std::string>{"desktop.ini"});
}

TEST_P(ReplacingAtEveryDurability, ALinkIsReplacedAndWhatItNamesStays) {
    const std::string users = UsersFile(folder);
    const FileState before = StateOf(users);
    std::filesystem::create_symlink(users, target);
    Replace(target);
    EXPECT_EQ(StateOf(users), before);
    EXPECT_EQ(StateOf(target).kind, "file");
    EXPECT_EQ(folder.EntryNames(), (std::vector<std::string>{"desktop.ini", "users-notes.txt"}));
}

TEST_P(ReplacingAtEveryDurability, AFolderInTheWayStaysAndFailsTheCommit) {
    folder.MakeFolder("desktop.ini/inside");
    EXPECT_THROW(Replace(target), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "desktop.ini/inside"));
    EXPECT_EQ(folder.EntryNames(), std::vector<std::string>{"desktop.ini"});
}

std::string DurabilityName(const testing::TestParamInfo<platform::Durability>& param) {
    const char* const names[] = {"Flushed", "NotFlushed", "Disposable"};
    return names[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Durabilities, ReplacingAtEveryDurability,
                         testing::Values(platform::Durability::Flushed, platform::Durability::NotFlushed,
                                         platform::Durability::Disposable),
                         DurabilityName);

// What interrupted writers left behind goes; nothing else does: not a link
// with such a name (nor what it names), not a folder, not other names.
TEST(RemoveStaleTemporaries, RemovesOnlyTheWritersOwnTemporaryFiles) {
    TempFolder folder;
    const std::string target = folder.WriteFile("plan.xml", "plan");
    folder.WriteFile(".plan.xml.Ab12Cd", "half a plan");
    const std::string elsewhere = folder.WriteFile("elsewhere.txt", "the user's");
    std::filesystem::create_symlink(elsewhere, folder / ".plan.xml.Link12");
    std::filesystem::create_directory(folder / ".plan.xml.Fold3r");
    for (const char* other : {".plan.xml.Ab12C", ".plan.xml.Ab12Cd7", ".plan.xml.Ab-2Cd", ".other.xml.Ab12Cd", "plan.xml.Ab12Cd"})
        folder.WriteFile(other, "not a temporary file of plan.xml");

    platform::RemoveStaleTemporaries(target);

    EXPECT_EQ(folder.EntryNames(),
              std::vector<std::string>({".other.xml.Ab12Cd", ".plan.xml.Ab-2Cd", ".plan.xml.Ab12C", ".plan.xml.Ab12Cd7",
                                        ".plan.xml.Fold3r", ".plan.xml.Link12", "elsewhere.txt", "plan.xml",
                                        "plan.xml.Ab12Cd"}));
    EXPECT_EQ(folder.ReadFile("elsewhere.txt"), "the user's");
}

}  // namespace
