// Paths resolved to shell items: the parent folder and the item's PIDL in
// it, which must name exactly what was asked.
#include <gtest/gtest.h>

#include <string>

#include "comref_win.h"
#include "ShellLocations.h"
#include "ShellNamespace_win.h"
#include "TempFolder.h"
#include "utf8path.h"

namespace {

using platform::win::ComRef;
using fq::extshell::FreePidl;
using fq::extshell::GetItemPidl;
using fq::extshell::GetItemPidlFromDrives;
using fq::test::IsMyComputer;
using fq::test::PathOfFolder;
using fq::test::PathOfItem;

class ItemPidl : public testing::Test {
protected:
    // FreePidl has to report success even for the null PIDL that a failed resolve leaves behind.
    void TearDown() override { EXPECT_TRUE(FreePidl(pidl_)); }

    // Resolves path; the parent and PIDL stay for the test's checks.
    void Resolve(const std::string& path) {
        // Loops resolve several paths in one test, so the previous PIDL is freed before it is
        // replaced.
        FreePidl(pidl_);
        pidl_ = GetItemPidl(path, parent_.Put());
    }

    // A file whose full path is exactly length characters long.
    std::string FileWithPathLength(std::size_t length) const {
        const std::string folder = temp_.MakeFolder(std::string(120, 'd'));
        // The folder path includes the temporary folder: for a 150-character folder and a length
        // of 259, the name gets 259 - 150 - 1 = 108 characters, and the 1 is the backslash.
        const std::size_t nameLength = length - folder.size() - 1;
        return temp_.WriteFile(std::string(120, 'd') + "\\" + std::string(nameLength, 'f'), "x");
    }

    fq::test::TempFolder temp_;
    ComRef<IShellFolder> parent_;
    LPITEMIDLIST pidl_ = nullptr;
};

TEST_F(ItemPidl, AFileResolvesToItselfInItsFolder) {
    // Covers a plain name, non-ASCII UTF-8 with spaces and a dash, and a name without an
    // extension.
    for (const std::string name : {"notes.txt", "Überblick – 日本語 plan.txt", "no extension"}) {
        SCOPED_TRACE(name);
        const std::string file = temp_.WriteFile(name, "plan");
        Resolve(file);
        ASSERT_NE(pidl_, nullptr);
        ASSERT_TRUE(parent_);
        EXPECT_EQ(PathOfItem(parent_.Get(), pidl_), file);
        // The parent must be the file's own folder, not merely some folder that contains it.
        EXPECT_EQ(PathOfFolder(parent_.Get()), platform::Utf8FromPath(temp_.Path()));
    }
}

TEST_F(ItemPidl, AFolderResolvesToItselfInItsParent) {
    const std::string folder = temp_.MakeFolder("Plans");
    temp_.WriteFile("Plans\\inside.txt", "x");
    Resolve(folder);
    ASSERT_NE(pidl_, nullptr);
    EXPECT_EQ(PathOfItem(parent_.Get(), pidl_), folder);
    EXPECT_EQ(PathOfFolder(parent_.Get()), platform::Utf8FromPath(temp_.Path()));
}

TEST_F(ItemPidl, ADriveRootResolvesThroughMyComputer) {
    // The root with and without its trailing backslash both resolve to the same drive item under
    // My Computer.
    for (const std::string root : {"C:\\", "C:"}) {
        SCOPED_TRACE(root);
        Resolve(root);
        ASSERT_NE(pidl_, nullptr);
        EXPECT_TRUE(IsMyComputer(parent_.Get()));
        EXPECT_EQ(PathOfItem(parent_.Get(), pidl_), "C:\\");
    }
}

TEST_F(ItemPidl, TheDrivesFolderAloneResolvesARootButNoBareName) {
    ComRef<IShellFolder> drivesParent;
    // Resolving straight from the drives folder accepts a drive name.
    LPITEMIDLIST root = GetItemPidlFromDrives("C:", drivesParent.Put());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(IsMyComputer(drivesParent.Get()));
    EXPECT_EQ(PathOfItem(drivesParent.Get(), root), "C:\\");
    EXPECT_TRUE(FreePidl(root));

    ComRef<IShellFolder> noParent;
    // A plain name fails here, and the parent is left empty rather than set to the drives folder.
    EXPECT_EQ(GetItemPidlFromDrives("Design review", noParent.Put()), nullptr);
    EXPECT_FALSE(noParent);
}

TEST_F(ItemPidl, WhatNamesNoShellItemGivesNoPidlAndNoParent) {
    // Covers a missing file, a file in a missing folder, a bare name and an empty string; none of
    // these may leave a parent behind.
    for (const std::string& path : {
             temp_ / "missing.txt",
             temp_ / "missing folder\\notes.txt",
             std::string("Design review"),  // a task's name stands where a path would
             std::string(),
         }) {
        SCOPED_TRACE(path);
        Resolve(path);
        EXPECT_EQ(pidl_, nullptr);
        EXPECT_FALSE(parent_);
    }
}

TEST_F(ItemPidl, APathMustFitAMaxPathBuffer) {
    // MAX_PATH - 1 characters leaves room for the terminating null in a MAX_PATH buffer; one
    // character more is rejected.
    const std::string longest = FileWithPathLength(MAX_PATH - 1);
    Resolve(longest);
    ASSERT_NE(pidl_, nullptr);
    EXPECT_EQ(PathOfItem(parent_.Get(), pidl_), longest);

    const std::string tooLong = FileWithPathLength(MAX_PATH);
    // The file does exist on disk, so the null result below comes from the path's length alone.
    ASSERT_TRUE(std::filesystem::exists(platform::PathFromUtf8(tooLong)));
    Resolve(tooLong);
    EXPECT_EQ(pidl_, nullptr);
    EXPECT_FALSE(parent_);
}

}  // namespace
