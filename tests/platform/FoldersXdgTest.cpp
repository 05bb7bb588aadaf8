// The user's application-data folder by the XDG base-directory conventions.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "ScopedEnvironmentVariable_posix.h"
#include "TempFolder.h"
#include "folders.h"

namespace {

using fq::test::TempFolder;
using ScopedVariable = fq::test::ScopedEnvironmentVariable;

TEST(ApplicationDataFolder, IsAnAbsoluteXdgDataHomeWithoutTrailingSeparatorAndIsCreated) {
    TempFolder folder;
    const std::string wanted = folder / "data/fennquill";
    // Two trailing slashes are added, and the expected value has none, so repeated trailing
    // separators are dropped.
    ScopedVariable data("XDG_DATA_HOME", (wanted + "//").c_str());
    EXPECT_EQ(platform::ApplicationDataFolder(), wanted);
    // The folder exists after the call, so asking for it creates it.
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(ApplicationDataFolder, FallsBackToTheHomeFolderWhenXdgDataHomeIsUnsetOrRelative) {
    TempFolder folder;
    ScopedVariable home("HOME", folder.Path().c_str());
    // A null pointer stands for the variable being unset; empty and relative values must fall back
    // the same way.
    for (const char* data : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedVariable variable("XDG_DATA_HOME", data);
        EXPECT_EQ(platform::ApplicationDataFolder(), folder / ".local/share");
    }
}

TEST(ApplicationDataFolder, AFolderThatCannotBeMadeIsTheShellError) {
    TempFolder folder;
    const std::string file = folder.WriteFile("not-a-folder", "");
    // A path beneath a regular file can never be made a folder, so creation fails.
    ScopedVariable data("XDG_DATA_HOME", (file + "/data").c_str());
    try {
        platform::ApplicationDataFolder();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The failure comes as std::runtime_error with exactly this text.
        EXPECT_STREQ(error.what(), "SHGetPathFromIDList failed : invalid pidl");
    }
}

}  // namespace
