// A session bus that starts the metadata store when it is first asked for,
// as a desktop session's bus does, asked first by a marking pass: every
// folder's change waits for the store the bus starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GvfsSessionBus_posix.h"
#include "MarkerAttempts.h"
#include "MetadataReading_posix.h"
#include "PictureInstallation.h"
#include "StatusPictures.h"
#include "TempFolder.h"

namespace fennquill {
namespace {

using namespace fennquill::test;

const bool g_bus = UseSessionBusForAllTests({.vfs = true, .startableStore = true});

TEST(AMarkingPassWithAStoreStartedOnDemand, ShowsThePictureOnEveryFolder) {
    fq::test::TempFolder temp;
    const std::vector<std::string> folders = {temp.MakeFolder("a"), temp.MakeFolder("b"), temp.MakeFolder("c")};
    ASSERT_FALSE(TestProgramsSessionBus().HasOwner(kMetadataStoreName));
    const PassOutcome pass = MarkingPass(folders);
    EXPECT_EQ(pass.failed, 0);
    EXPECT_THAT(pass.messages, testing::Each(""));
    EXPECT_TRUE(TestProgramsSessionBus().HasOwner(kMetadataStoreName));
    const std::string picture = StatusPictureFile(InstalledProgramFolder(), 27);
    for (const std::string& folder : folders) EXPECT_EQ(MetadataOf(folder), (FolderMetadata{std::nullopt, {picture}}));
}

}  // namespace
}  // namespace fennquill
