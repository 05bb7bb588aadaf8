// A desktop.ini too large to be a marker, or a folder in its place: marking,
// unmarking and reading the task refuse it, say why, and leave it and the
// folder's attributes as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileAttributesAsSet.h"
#include "MarkerAttempts.h"
#include "TaskLaunch.h"
#include "TempFolder.h"
#include "utf8path.h"
#include "fileattributes.h"
#include "folders.h"
#include "profile.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using fq::test::FileAttributesAsSet;
using fq::test::TempFolder;

class MarkerFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::SetFileAttributesOf(notes, platform::kAttributeHidden)); }

    std::string Ini() const { return IniOf(notes); }
    // Marking and unmarking fail for the cause, and the task does not read.
    void ExpectRefusedFor(const std::string& cause) {
        const std::string message = "Unable to write to " + Ini() + ": " + cause;
        EXPECT_EQ(MarkingError(notes), message);
        EXPECT_EQ(UnmarkingError(notes), message);
        EXPECT_EQ(MarkedTaskId(notes), "");
        EXPECT_EQ(FileAttributesAsSet(notes), platform::kAttributeDirectory | platform::kAttributeHidden);
    }

    TempFolder temp;
    std::string notes = temp.MakeFolder("Notes");
};

TEST_F(MarkerFile, OfTheLimitsSizeIsRead) {
    temp.WriteFile("Notes/desktop.ini", MarkerOfSize(platform::kProfileFileLimit));
    EXPECT_EQ(MarkedTaskId(notes), kTask);
}

TEST_F(MarkerFile, LargerThanTheLimitIsRefused) {
    for (const std::size_t size : {platform::kProfileFileLimit + 1, std::size_t{20} * 1024 * 1024}) {
        const std::string before = MarkerOfSize(size);
        temp.WriteFile("Notes/desktop.ini", before);
        ExpectRefusedFor("it is larger than 65536 bytes");
        EXPECT_TRUE(temp.ReadFile("Notes/desktop.ini") == before) << "changed at " << size << " bytes";
    }
}

TEST_F(MarkerFile, TwentyMegabytesOfBlankLinesAreRefused) {
    const std::string before(20 * 1024 * 1024, '\n');
    temp.WriteFile("Notes/desktop.ini", before);
    ExpectRefusedFor("it is larger than 65536 bytes");
    EXPECT_TRUE(temp.ReadFile("Notes/desktop.ini") == before);
}

TEST_F(MarkerFile, AFolderInItsPlaceIsRefused) {
    temp.MakeFolder("Notes/desktop.ini");
    ExpectRefusedFor("it is a folder, not a regular file");
    EXPECT_TRUE(std::filesystem::is_directory(platform::PathFromUtf8(Ini())));
}

}  // namespace
}  // namespace fennquill
