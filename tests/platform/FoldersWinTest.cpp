// The user's application-data folder and the program's own path on Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "TestEnvironment.h"
#include "utf8path.h"
#include "folders.h"

namespace {

using platform::PathFromUtf8;

// The user's shell folders name it: for a test program, a folder of its own.
TEST(ApplicationDataFolderOnWindows, IsTheUsersRoamingFolderWithoutTrailingSeparator) {
    const std::string folder = platform::ApplicationDataFolder();
    const std::wstring named = (fq::test::TestRoot() / L"AppData").wstring();
    EXPECT_EQ(CompareStringOrdinal(PathFromUtf8(folder).c_str(), -1, named.c_str(), -1, TRUE), CSTR_EQUAL) << folder;
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(folder)));
}

TEST(ProgramPathOnWindows, IsTheFullPathOfTheExecutable) {
    const std::filesystem::path program = PathFromUtf8(platform::ProgramPath());
    EXPECT_TRUE(program.is_absolute()) << platform::ProgramPath();
    EXPECT_EQ(program.filename(), L"platform_tests.exe");
    EXPECT_EQ(platform::ProgramDirectory().back(), '\\');
}

}  // namespace
