// A session bus with the metadata store but without gvfsd, so that GIO
// uses no store at all (as where its gvfs module is not installed): marking
// leaves the metadata alone, says nothing, and does all the rest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(WithoutGvfsd, AMarkingPassLeavesTheMetadataAloneQuietly) {
    fq::test::TempFolder temp;
    const std::vector<std::string> folders = {temp.MakeFolder("Notes"), temp.MakeFolder("Drafts")};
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
}

}  // namespace
}  // namespace fennquill
