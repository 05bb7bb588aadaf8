// What someone who can write into a shared folder may put in desktop.ini's
// place: a link to a file of the user's, to /dev/zero or to nothing, or a
// FIFO. Marking and unmarking refuse it and say why; reading the task finds
// none. Neither the link nor what it names changes (bytes, mode, extended
// attributes), nor do the folder's attributes, and nothing waits on a FIFO
// (the test's time limit guards that).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "MarkerAttempts.h"
#include "PlantedFiles_posix.h"
#include "TaskLaunch.h"
#include "TempFolder.h"
#include "fileattributes.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using namespace fq::test;

struct InTheWay {
    const char* name;
    Plant plant;
    const char* cause;
};

void PrintTo(const InTheWay& planted, std::ostream* out) { *out << planted.name; }

class MarkerInTheWay : public testing::TestWithParam<InTheWay> {
protected:
    TempFolder temp;
    std::string notes = temp.MakeFolder("Notes");
};

TEST_P(MarkerInTheWay, IsRefusedAndLeftAsItWas) {
    const std::string ini = IniOf(notes);
    GetParam().plant(temp, ini);
    ASSERT_TRUE(platform::SetFileAttributesOf(notes, platform::kAttributeHidden));
    const FileState planted = StateOf(ini);
    const FileState users = StateOf(temp / "users-notes.txt");
    const FileState fifo = StateOf(temp / "fifo");

    const std::string message = "Unable to write to " + ini + ": " + GetParam().cause;
    EXPECT_EQ(MarkingError(notes), message);
    EXPECT_EQ(UnmarkingError(notes), message);
    EXPECT_EQ(MarkedTaskId(notes), "");

    EXPECT_EQ(StateOf(ini), planted);
    EXPECT_EQ(StateOf(temp / "users-notes.txt"), users);
    EXPECT_EQ(StateOf(temp / "fifo"), fifo);
    EXPECT_EQ(platform::GetFileAttributesOf(notes), platform::kAttributeDirectory | platform::kAttributeHidden);
}

// A link to a marker elsewhere does not mark the folder.
TEST(MarkerThroughALink, IsNotRead) {
    TempFolder temp;
    const std::string notes = temp.MakeFolder("Notes");
    const std::string elsewhere = temp.WriteFile("elsewhere.ini", MarkerOfSize(200));
    std::filesystem::create_symlink(elsewhere, IniOf(notes));
    EXPECT_EQ(MarkedTaskId(notes), "");
}

// The folder itself was chosen by the user and may be a link to one.
TEST(MarkerInALinkedFolder, IsWrittenAndReadAsInAnyFolder) {
    TempFolder temp;
    const std::string notes = temp.MakeFolder("Notes");
    std::filesystem::create_directory_symlink(notes, temp / "Linked");
    EXPECT_EQ(MarkingError(temp / "Linked"), "");
    EXPECT_EQ(MarkedTaskId(temp / "Linked"), kTask);
    EXPECT_EQ(StateOf(IniOf(notes)).kind, "file");
    EXPECT_EQ(platform::GetFileAttributesOf(notes), platform::kAttributeDirectory | platform::kAttributeSystem);
}

constexpr char kLink[] = "it is a symbolic link, which is not followed";

INSTANTIATE_TEST_SUITE_P(Cases, MarkerInTheWay,
                         testing::Values(InTheWay{"LinkToAUsersFile", LinkToUsersFile, kLink},
                                         InTheWay{"LinkToDevZero", LinkToDevZero, kLink},
                                         InTheWay{"DanglingLink", LinkToNowhere, kLink},
                                         InTheWay{"LinkToAFifo", LinkToFifo, kLink},
                                         InTheWay{"Fifo", Fifo, "it is a FIFO, not a regular file"}),
                         [](const testing::TestParamInfo<InTheWay>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace fennquill
