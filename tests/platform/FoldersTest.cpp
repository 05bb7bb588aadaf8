// The program's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "utf8path.h"
#include "folders.h"

namespace {

using platform::PathFromUtf8;
using platform::Utf8FromPath;

TEST(ProgramDirectory, IsTheTestProgramsFolderWithATrailingSeparator) {
    const std::string directory = platform::ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    // The trailing separator lets a file name be appended directly, as the next check does.
    EXPECT_EQ(directory.back(), platform::kPathSeparator);
    const std::filesystem::path program = PathFromUtf8(platform::ProgramPath());
    // The folder plus the program's file name must rebuild ProgramPath exactly.
    EXPECT_EQ(directory + Utf8FromPath(program.filename()), platform::ProgramPath());
    // The stem is compared so the check holds with or without an extension.
    EXPECT_EQ(program.stem(), "platform_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(program));
}

}  // namespace
