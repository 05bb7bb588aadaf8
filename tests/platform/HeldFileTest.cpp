// Files held open while their path is given to a new file, and the lock that
// every saving copy takes.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "utf8path.h"
#include "fileio.h"
#include "filelock.h"
#include "heldfile.h"

namespace {

using fq::test::TempFolder;
using platform::FileError;
using platform::HeldFile;

void Replace(const std::string& path, const std::string& contents) {
    platform::AtomicFileWriter writer(path, platform::Links::Follow);
    writer.Write(contents.data(), contents.size());
    writer.Commit();
}

TEST(HeldFile, StillReadsWhatItHeldAfterTheFileWasReplaced) {
    TempFolder folder;
    const std::string path = folder.WriteFile("plan.xml", "first");
    const HeldFile held = HeldFile::Open(path);
    EXPECT_TRUE(held.IsStillAt(path));

    Replace(path, "second, longer");

    EXPECT_EQ(held.ReadAll().View(), "first");
    EXPECT_TRUE(held.IsIntact());
    EXPECT_FALSE(held.IsStillAt(path));
    const HeldFile replacement = HeldFile::Open(path);
    EXPECT_EQ(replacement.ReadAll().View(), "second, longer");
    EXPECT_TRUE(replacement.IsStillAt(path));
}

// Read with progress, what was held is told as it comes, the last time whole.
TEST(HeldFile, TellsProgressOfWhatItHeld) {
    TempFolder folder;
    const std::string path = folder.WriteFile("plan.xml", "first");
    const HeldFile held = HeldFile::Open(path);
    Replace(path, "second, longer");
    std::string lastTold;
    EXPECT_EQ(held.ReadAll([&](platform::FileBytes& soFar) { lastTold = soFar.View(); }).View(), "first");
    EXPECT_EQ(lastTold, "first");
}

// Where the system keeps the open file rather than its contents, those
// are lost to an in-place write, and it says so.
TEST(HeldFile, AFileWrittenInPlaceIsNoLongerTheOneHeld) {
    TempFolder folder;
    const std::string path = folder.WriteFile("plan.xml", "first");
    const HeldFile held = HeldFile::Open(path);
    std::ofstream(platform::PathFromUtf8(path), std::ios::binary | std::ios::app) << " and more";
    EXPECT_FALSE(held.IsStillAt(path));
    if (held.IsIntact()) {
        EXPECT_EQ(held.ReadAll().View(), "first");
    }
}

TEST(HeldFile, NothingHeldAndWhatCannotBeHeld) {
    TempFolder folder;
    EXPECT_FALSE(HeldFile().IsOpen());
    EXPECT_FALSE(HeldFile().IsStillAt(folder.WriteFile("plan.xml", "")));
    EXPECT_THROW(HeldFile::Open(folder / "missing.xml"), FileError);
    EXPECT_THROW(HeldFile::Open(folder.MakeFolder("a-folder")), FileError);
}

TEST(FileLock, ASecondHolderWaitsUntilTheFirstLetsGo) {
    TempFolder folder;
    const std::string lockFile = folder / "plan.lock";
    {
        const platform::FileLock first(lockFile, std::chrono::milliseconds(0));
        EXPECT_THROW(platform::FileLock(lockFile, std::chrono::milliseconds(0)), FileError);
        EXPECT_THROW(platform::FileLock(lockFile, std::chrono::milliseconds(30)), FileError);
    }
    EXPECT_NO_THROW(platform::FileLock(lockFile, std::chrono::milliseconds(0)));
}

}  // namespace
