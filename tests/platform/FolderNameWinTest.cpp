// The name a chosen folder is shown with on Windows, whichever separator the
// folder dialog gives.
#include <gtest/gtest.h>

#include "foldername.h"

namespace {

TEST(FolderDisplayName, FollowsTheLastSeparatorOfEitherKind) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Work\\Notes", "Notes"},
        {"C:/Work/Notes", "Notes"},
        {"C:/Work\\Notes", "Notes"},
        {"C:\\Work/Notes", "Notes"},
        {"\\\\server\\share\\Berichte über 2024", "Berichte über 2024"},
        {"//server/share/Reports", "Reports"},
        {"C:\\Work", "Work"},
        {"C:/Work", "Work"},
        {"D:\\a", "a"},
        // three characters or fewer: the path itself
        {"C:\\", "C:\\"},
        {"C:/", "C:/"},
        {"\\a", "\\a"},
        {"C:", "C:"},
        {"\\日本", "\\日本"},  // three characters, more bytes
        // a separator at the end leaves nothing after it
        {"C:\\Work\\", ""},
        {"C:/Work/", ""},
        {"Notes", "Notes"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::FolderDisplayName(c.path), c.name) << c.path;
}

}  // namespace
