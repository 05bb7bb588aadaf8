// The folders directly inside a folder: folders only, without "." and "..".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "subfolders.h"

namespace {

using fq::test::TempFolder;
using platform::Links;

// The listing order is not pinned down here, so results with more than one name are sorted before
// being compared; a single-name result needs no sorting.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Subfolders, AreTheFoldersDirectlyInside) {
    const TempFolder temp;
    temp.MakeFolder("B");
    temp.MakeFolder("a b");
    temp.MakeFolder(".hidden");
    temp.WriteFile("file.txt", "x");
    temp.MakeFolder("B/deeper");
    // The plain file and the nested B/deeper must be left out, while a name starting with a dot
    // still counts as a folder.
    const std::vector<std::string> expected = {".hidden", "B", "a b"};
    EXPECT_EQ(Sorted(platform::SubfolderNames(temp.Path().string(), Links::NotFollowed)), expected);
    EXPECT_EQ(platform::SubfolderNames(temp / "B", Links::Follow), std::vector<std::string>{"deeper"});
}

// A path that is missing, a path that is a file, and an empty folder all give an empty list rather
// than an error.
TEST(Subfolders, OfWhatIsNoFolderAreNone) {
    const TempFolder temp;
    EXPECT_TRUE(platform::SubfolderNames(temp / "missing", Links::Follow).empty());
    EXPECT_TRUE(platform::SubfolderNames(temp.WriteFile("file.txt", "x"), Links::Follow).empty());
    EXPECT_TRUE(platform::SubfolderNames(temp.MakeFolder("empty"), Links::Follow).empty());
}

}  // namespace
