// A session bus with the metadata store but without gvfsd, so that GIO
// uses no store at all (as where its gvfs module is not installed): marking
// leaves the metadata alone, says nothing, and does all the rest.
#include <gtest/gtest.h>

#include <string>

#include "GvfsSessionBus_posix.h"
#include "MarkerAttempts.h"
#include "PictureInstallation.h"
#include "ProgramOutput_posix.h"
#include "StatusPictures.h"
#include "TaskLaunch.h"
#include "TempFolder.h"

namespace fennquill {
namespace {

using namespace fennquill::test;

const bool g_bus = UseSessionBusForAllTests({.store = true});

TEST(WithoutGvfsd, MarkingLeavesTheMetadataAloneQuietly) {
    fq::test::TempFolder temp;
    const std::string notes = temp.MakeFolder("Notes");
    testing::internal::CaptureStderr();
    const std::string marking = MarkingError(notes);
    const std::string icon = KdeConfigValue(notes + "/.directory", "Desktop Entry", "Icon");
    const std::string unmarking = UnmarkingError(notes);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(marking, "");
    EXPECT_EQ(icon, StatusPictureFile(InstalledProgramFolder(), 27));
    EXPECT_EQ(unmarking, "");
    EXPECT_EQ(MarkedTaskId(notes), "");
}

}  // namespace
}  // namespace fennquill
