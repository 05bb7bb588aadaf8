// Files in a user's folder on Windows, checked on the handle that opened
// them. Wine cannot make a reparse point (CreateSymbolicLinkW makes nothing,
// FSCTL_SET_REPARSE_POINT is not supported, a Unix link looks like the file
// it names), so which reparse points count as links is shown on their tags.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TempFolder.h"
#include "openedfile_win.h"

namespace {

using fq::test::TempFolder;

constexpr platform::ReadRules kTenBytes{platform::Links::NotFollowed, 10};

TEST(CheckFileAt, RefusesWhatIsNoFileOfItsSize) {
    TempFolder folder;
    const std::string small = folder.WriteFile("small.ini", std::string(10, ';'));
    const std::string large = folder.WriteFile("large.ini", std::string(11, ';'));
    const std::string inside = folder.MakeFolder("desktop.ini");
    const struct {
        std::string path;
        std::string cause;
    } cases[] = {
        {large, "it is larger than 10 bytes"},
        {inside, "it is a folder, not a regular file"},
    };
    EXPECT_NO_THROW(platform::win::CheckFileAt(small, kTenBytes));
    for (const auto& c : cases) {
        try {
            platform::win::CheckFileAt(c.path, kTenBytes);
            ADD_FAILURE() << "accepted " << c.path;
        } catch (const platform::FileError& error) {
            EXPECT_EQ(error.Cause(), c.cause);
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(platform::win::CheckFileAt(folder / "missing.ini", kTenBytes), platform::FileMissingError);
}

// Links (symbolic links, junctions, mount points) are refused; a cloud
// file's placeholder (OneDrive keeps desktop.ini files so) is a file.
TEST(StandsForAnotherName, IsTrueForLinksOnly) {
    const struct {
        DWORD attributes;
        DWORD tag;
        bool link;
    } cases[] = {
        {FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, true},
        {FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_MOUNT_POINT, true},
        {FILE_ATTRIBUTE_REPARSE_POINT, 0x9000001AUL /* IO_REPARSE_TAG_CLOUD_1 */, false},
        {FILE_ATTRIBUTE_ARCHIVE, IO_REPARSE_TAG_SYMLINK, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::win::StandsForAnotherName(c.attributes, c.tag), c.link) << std::hex << c.tag;
}

}  // namespace
