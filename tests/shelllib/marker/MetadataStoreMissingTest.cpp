// A session bus with gvfsd but without the metadata store, which the bus
// cannot start either: marking leaves the metadata alone, says nothing, and
// does all the rest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GvfsSessionBus_posix.h"
#include "MarkerAttempts.h"
#include "MetadataReading_posix.h"
#include "PictureInstallation.h"
#include "ProgramOutput_posix.h"
#include "StatusPictures.h"
#include "TaskLaunch.h"
#include "TempFolder.h"

namespace fennquill {
namespace {

using namespace fennquill::test;

// The store is neither running nor startable on this bus, unlike the on-demand tests that pass
// startableStore.
const bool g_bus = UseSessionBusForAllTests({.vfs = true});

// Before the test below starts the store.
TEST(WithoutTheStore, AMarkingPassLeavesTheMetadataAloneQuietly) {
    ASSERT_FALSE(TestProgramsSessionBus().HasOwner(kMetadataStoreName));
    fq::test::TempFolder temp;
    const std::vector<std::string> folders = {temp.MakeFolder("Notes"), temp.MakeFolder("Drafts")};
    // Stderr is captured so that any complaint about the missing store would show up as a failure.
    testing::internal::CaptureStderr();
    const PassOutcome pass = MarkingPass(folders);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pass.failed, 0);
    EXPECT_THAT(pass.messages, testing::Each(""));
    for (const std::string& folder : folders) {
        EXPECT_EQ(MarkedTaskId(folder), kTask);
        EXPECT_EQ(KdeConfigValue(folder + "/.directory", "Desktop Entry", "Icon"),
                  StatusPictureFile(InstalledProgramFolder(), 27));
    }
    // Checks that the pass did not get the store started, which would make the bus unlike the one
    // this test is meant for.
    EXPECT_FALSE(TestProgramsSessionBus().HasOwner(kMetadataStoreName)) << "nobody started it";
}

TEST(WithoutTheStore, MarkingLeavesTheMetadataAloneQuietly) {
    fq::test::TempFolder temp;
    const std::string notes = temp.MakeFolder("Notes");
    testing::internal::CaptureStderr();
    const std::string marking = MarkingError(notes);
    const std::string unmarking = UnmarkingError(temp.MakeFolder("Other"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(marking, "");
    EXPECT_EQ(unmarking, "");
    EXPECT_EQ(MarkedTaskId(notes), kTask);
    EXPECT_EQ(KdeConfigValue(notes + "/.directory", "Desktop Entry", "Icon"),
              StatusPictureFile(InstalledProgramFolder(), 27));
    EXPECT_FALSE(TestProgramsSessionBus().HasOwner(kMetadataStoreName)) << "nobody started it";

    // From here on the store runs on the bus shared by this program's tests.
    TestProgramsSessionBus().StartStore();
    // Empty metadata after the store starts shows that the earlier marking had not queued a write
    // for later.
    EXPECT_EQ(MetadataOf(notes), FolderMetadata{}) << "nothing was written";

    const std::string picture = StatusPictureFile(InstalledProgramFolder(), 27);
    // Marking again after the store starts writes the emblem, so the marker does not remember that
    // the store was missing earlier.
    EXPECT_EQ(MarkingError(notes), "");
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {picture}})) << "a store started since is used";
}

}  // namespace
}  // namespace fennquill
