// A session bus that starts the metadata store when it is first asked for,
// as a desktop session's bus does: marking has the bus start it.
#include <gtest/gtest.h>

#include <string>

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

TEST(WithAStoreStartedOnDemand, MarkingShowsThePicture) {
    fq::test::TempFolder temp;
    const std::string notes = temp.MakeFolder("Notes");
    ASSERT_FALSE(TestProgramsSessionBus().HasOwner(kMetadataStoreName));
    EXPECT_EQ(MarkingError(notes), "");
    EXPECT_TRUE(TestProgramsSessionBus().HasOwner(kMetadataStoreName));
    const std::string picture = StatusPictureFile(InstalledProgramFolder(), 27);
    EXPECT_EQ(MetadataOf(notes), (FolderMetadata{std::nullopt, {picture}}));
}

}  // namespace
}  // namespace fennquill
