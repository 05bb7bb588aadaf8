// The project file where a link, a FIFO or a device may stand in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlantedFiles_posix.h"
#include "TempFolder.h"
#include "uProject.h"

namespace fq {
namespace {

using test::TempFolder;

// The plan is the user's own file and may be a link into a synced folder;
// a FIFO or a device in its place is refused at once, never waited on (the
// test's time limit guards that) nor read without end.
TEST(ProjectFileOnPosix, ThroughALinkLoadsButAFifoOrDeviceIsAnErrorSayingSo) {
    const TempFolder folder;
    TSFProjectManager loaded;
    const struct {
        const char* name;
        test::Plant plant;
        const char* cause;
    } cases[] = {
        {"Fifo", test::Fifo, "it is a FIFO, not a regular file"},
        {"DevZero", test::LinkToDevZero, "it is a device, not a regular file"},
        {"FifoThroughALink", test::LinkToFifo, "it is a FIFO, not a regular file"},
    };
    for (const auto& c : cases) {
        TempFolder place;
        loaded.FileName = place / "Fennquill.xml";
        c.plant(place, loaded.FileName);
        try {
            loaded.Load();
            ADD_FAILURE() << "loaded " << c.name;
        } catch (const ProjectFileError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to read \"" + loaded.FileName + "\": " + c.cause) << c.name;
        }
    }
    const std::string synced = folder.WriteFile("synced.xml", "<Projects><Project ID=\"A\" ProjectName=\"Synced\"/></Projects>");
    std::filesystem::create_symlink(synced, folder / "linked.xml");
    loaded.FileName = folder / "linked.xml";
    loaded.Load();
    ASSERT_EQ(loaded.Projects.Count(), 1);
    EXPECT_EQ(loaded.Projects.Items(0).ProjectName, "Synced");
}

}  // namespace
}  // namespace fq
