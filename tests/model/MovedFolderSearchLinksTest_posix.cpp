// The search for moved folders where links and FIFOs stand in its way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MovedFolderSearchFixture.h"

namespace fq {
namespace {

using namespace fq::test;
using Strings = std::vector<std::string>;

TEST_F(MovedFolderSearchTest, LinksAreNotFollowed) {
    Marked(temp.Path() / "outside" / "Notes");
    fs::create_directory_symlink(temp.Path() / "outside", home / "linked");
    fs::create_directory_symlink(home, work / "loop");          // a loop back to home
    fs::create_directory_symlink(work, work / "Other" / "up");  // and one to the old parent
    EXPECT_TRUE(CandidatesFor(notes).empty());
    const std::string moved = Marked(home / "Far" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

TEST_F(MovedFolderSearchTest, AMarkerThatIsALinkCountsForNothing) {
    const std::string real = Marked(temp.Path() / "outside" / "Real");
    fs::create_directories(work / "Decoy");
    fs::create_symlink(fs::path(real) / "desktop.ini", work / "Decoy" / "desktop.ini");
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

TEST_F(MovedFolderSearchTest, AMarkerThatIsAFifoDoesNotBlock) {
    fs::create_directories(work / "Trap");
    ASSERT_EQ(mkfifo((work / "Trap" / "desktop.ini").c_str(), 0600), 0);
    const std::string moved = Marked(work / "Trap2" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

// Only what is not a folder now is looked for: a path that is gone, or that
// a file has taken. A link to a folder is the folder the user attached.
TEST_F(MovedFolderSearchTest, OnlyFoldersThatAreNotThereAreMissing) {
    const std::string gone = (work / "Gone").string();
    const std::string file = (work / "File").string();
    const std::string link = (work / "Link").string();
    std::ofstream(file) << "not a folder";
    fs::create_directory_symlink(work / "Other", link);
    const auto folders = [&] {
        return FolderList{{kTask, gone}, {kTask, (work / "Other").string()}, {kOtherTask, file}, {kTask, link}, {kOtherTask, gone}};
    };
    FolderList looked = folders();
    KeepMissing(looked, stop);
    EXPECT_EQ(FoldersOf(looked), (std::vector<MissingFolder>{{kTask, gone}, {kOtherTask, file}, {kOtherTask, gone}}));
    stop = true;
    FolderList notLooked = folders();
    KeepMissing(notLooked, stop);
    EXPECT_EQ(FoldersOf(notLooked), std::vector<MissingFolder>{});
}

}  // namespace
}  // namespace fq
