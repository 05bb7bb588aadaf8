// The name a chosen folder is shown with on Linux.
#include <gtest/gtest.h>

#include "foldername.h"

namespace {

TEST(FolderDisplayName, IsTheLastPathComponent) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/ann/Notes", "Notes"},
        {"/home/ann/Notes/", "Notes"},
        {"/home/ann/Notes//", "Notes"},
        {"/home/ann/Berichte über 2024", "Berichte über 2024"},
        {"/srv", "srv"},
        {"/a", "a"},
        {"/", "/"},
        {"//", "//"},
        {"Notes", "Notes"},
        {"C:\\Work\\Notes", "C:\\Work\\Notes"},  // a backslash is part of a Linux name
    };
    for (const auto& c : cases) EXPECT_EQ(platform::FolderDisplayName(c.path), c.name) << c.path;
}

}  // namespace
