// Listing folders where someone may have put links and FIFOs: a link to a
// folder is never listed, a link given as the folder is listed through only
// when that is asked for, and nothing waits on a FIFO (the test's time limit
// guards that).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "subfolders.h"

namespace {

using fq::test::TempFolder;
using platform::Links;

TEST(SubfoldersPosix, LinksFifosAndFilesAreNotListed) {
    const TempFolder temp;
    const std::string inside = temp.MakeFolder("inside");
    temp.MakeFolder("inside/real");
    std::filesystem::create_directory_symlink(temp.Path(), temp.Path() / "inside" / "loop");
    std::filesystem::create_symlink(temp.Path() / "nowhere", temp.Path() / "inside" / "dangling");
    ASSERT_EQ(mkfifo((temp / "inside/fifo").c_str(), 0600), 0);
    EXPECT_EQ(platform::SubfolderNames(inside, Links::NotFollowed), std::vector<std::string>{"real"});
}

TEST(SubfoldersPosix, ALinkAsTheFolderIsListedThroughOnlyWhenFollowed) {
    const TempFolder temp;
    temp.MakeFolder("target/real");
    std::filesystem::create_directory_symlink(temp.Path() / "target", temp.Path() / "link");
    EXPECT_EQ(platform::SubfolderNames(temp / "link", Links::Follow), std::vector<std::string>{"real"});
    EXPECT_TRUE(platform::SubfolderNames(temp / "link", Links::NotFollowed).empty());
}

TEST(SubfoldersPosix, AFifoAsTheFolderListsNothingAndDoesNotWait) {
    const TempFolder temp;
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    EXPECT_TRUE(platform::SubfolderNames(temp / "fifo", Links::Follow).empty());
}

}  // namespace
