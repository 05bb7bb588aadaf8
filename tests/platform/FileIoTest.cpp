// Reading whole files and replacing them in one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "utf8path.h"
#include "fileio.h"

namespace {

using fq::test::TempFolder;
using platform::AtomicFileWriter;
using platform::FileError;

// Reading as the plan is read: any regular file, through a link.
constexpr platform::ReadRules kAnyFile{platform::Links::Follow, platform::kNoSizeLimit};

TEST(AtomicFileWriter, CommitReplacesTheFile) {
    TempFolder folder;
    const std::string target = folder.WriteFile("plan.xml", "old");
    {
        AtomicFileWriter writer(target, platform::Links::Follow);
        writer.Write("new ", 4);
        const std::string big(1 << 20, 'x');  // more than the writer's buffer
        writer.Write(big.data(), big.size());
        EXPECT_EQ(folder.ReadFile("plan.xml"), "old") << "nothing is visible before the commit";
        writer.Commit();
    }
    EXPECT_EQ(folder.ReadFile("plan.xml"), "new " + std::string(1 << 20, 'x'));
    EXPECT_EQ(folder.EntryNames(), std::vector<std::string>{"plan.xml"});
}

TEST(AtomicFileWriter, WithoutCommitLeavesTheOldFileAndNoTraces) {
    TempFolder folder;
    const std::string target = folder.WriteFile("plan.xml", "old");
    {
        AtomicFileWriter writer(target, platform::Links::Follow);
        writer.Write("half", 4);
    }
    EXPECT_EQ(folder.ReadFile("plan.xml"), "old");
    EXPECT_EQ(folder.EntryNames(), std::vector<std::string>{"plan.xml"});
}

TEST(AtomicFileWriter, MissingFolderIsAnErrorNamingTheFile) {
    TempFolder folder;
    const std::string target = folder / "missing/plan.xml";
    try {
        AtomicFileWriter writer(target, platform::Links::Follow);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
    }
}

TEST(AtomicFileWriter, ADirectoryInTheWayFailsTheCommitAndStays) {
    TempFolder folder;
    folder.MakeFolder("plan.xml/inside");
    AtomicFileWriter writer(folder / "plan.xml", platform::Links::Follow);
    writer.Write("new", 3);
    EXPECT_THROW(writer.Commit(), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(platform::PathFromUtf8(folder / "plan.xml/inside")));
    EXPECT_EQ(folder.EntryNames(), std::vector<std::string>{"plan.xml"});
}

// Giving back the bytes before a point, on or off a page boundary, leaves
// every byte from there on as it was.
TEST(FileBytes, ReleasingTheStartKeepsTheRest) {
    TempFolder folder;
    std::string text(5 * 4096, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    const std::string file = folder.WriteFile("plan.xml", text);
    for (const std::size_t kept : {std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{2 * 4096 + 100}}) {
        platform::FileBytes bytes = platform::ReadFileBytes(file, kAnyFile);
        bytes.Release(kept);
        EXPECT_EQ(bytes.View().substr(kept), std::string_view(text).substr(kept)) << kept;
    }
}

// A large file is read a piece at a time, each piece given back after it:
// every step leaves the bytes from its point on as they were.
TEST(FileBytes, ReleasingStepByStepKeepsTheRest) {
    TempFolder folder;
    std::string text(8 * 4096, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    platform::FileBytes bytes = platform::ReadFileBytes(folder.WriteFile("plan.xml", text), kAnyFile);
    for (const std::size_t kept : {std::size_t{100}, std::size_t{4097}, std::size_t{4096 * 3 - 1}, std::size_t{4096 * 3},
                                   std::size_t{4096 * 3 + 1}, std::size_t{4096 * 6 + 50}}) {
        bytes.Release(kept);
        EXPECT_EQ(bytes.View().substr(kept), std::string_view(text).substr(kept)) << kept;
    }
}

// A large file read with progress: told a few times, each time the file's
// bytes so far and more of them than before, the last time all.
TEST(ReadFileBytes, TellsProgressWithTheBytesSoFar) {
    TempFolder folder;
    std::string text(2 * platform::kProgressStep + 5, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
    const std::string file = folder.WriteFile("plan.xml", text);
    std::vector<std::size_t> sizes;
    const platform::FileBytes bytes = platform::ReadFileBytes(file, kAnyFile, [&](platform::FileBytes& soFar) {
        EXPECT_EQ(soFar.View(), std::string_view(text).substr(0, soFar.size));
        sizes.push_back(soFar.size);
    });
    EXPECT_EQ(bytes.View(), text);
    ASSERT_GE(sizes.size(), 3u);
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()) && std::adjacent_find(sizes.begin(), sizes.end()) == sizes.end());
    EXPECT_EQ(sizes.back(), text.size());
}

// A callee that consumes what it was told: each time it is told the bytes
// from where it consumed up to all read so far, every byte of the file in
// its place, and the file is read into memory of about a step and what was
// kept.
TEST(ReadFileBytes, ConsumedBytesMakeRoomForTheNextOnes) {
    TempFolder folder;
    std::string text(5 * platform::kProgressStep + 7, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
    const std::string file = folder.WriteFile("plan.xml", text);
    const struct {
        const char* name;
        bool consumes;
        std::size_t kept;  // bytes before the end of what was told left unconsumed
    } cases[] = {{"everything", true, 0}, {"all but a byte", true, 1}, {"all but half a step", true, platform::kProgressStep / 2},
                 {"nothing", false, 0}};
    for (const auto& c : cases) {
        std::size_t consumed = 0;
        std::size_t told = 0;
        const platform::FileBytes bytes = platform::ReadFileBytes(file, kAnyFile, [&](platform::FileBytes& soFar) {
            EXPECT_EQ(soFar.start, consumed) << c.name;
            EXPECT_EQ(soFar.View(), std::string_view(text).substr(soFar.start, soFar.size)) << c.name;
            EXPECT_GT(soFar.End(), told) << c.name;
            EXPECT_LE(soFar.size, c.consumes ? platform::kProgressStep + c.kept : text.size()) << c.name;
            told = soFar.End();
            if (!c.consumes) return;
            consumed = told - std::min(told, c.kept);
            soFar.Consume(consumed);
        });
        EXPECT_EQ(told, text.size()) << c.name;
        EXPECT_EQ(bytes.start, consumed) << c.name;
        EXPECT_EQ(bytes.View(), std::string_view(text).substr(consumed)) << c.name;
    }
}

// Consuming, then making room, drops exactly the bytes consumed; consuming
// past what is held, or less than before, consumes what is held and no less
// than before.
TEST(FileBytes, MakingRoomDropsTheBytesConsumed) {
    const std::string text = "0123456789abcdef";
    const struct {
        std::vector<std::size_t> consumed;
        std::size_t start;
    } cases[] = {{{}, 0}, {{0}, 0}, {{5}, 5}, {{5, 3}, 5}, {{3, 5}, 5}, {{16}, 16}, {{40}, 16}};
    for (const auto& c : cases) {
        platform::FileBytes bytes;
        bytes.MakeRoom(text.size(), 100);
        std::copy(text.begin(), text.end(), bytes.data.get());
        bytes.size = text.size();
        for (const std::size_t end : c.consumed) bytes.Consume(end);
        EXPECT_EQ(bytes.start, 0u);
        EXPECT_GE(bytes.MakeRoom(text.size(), 100), 1u);
        EXPECT_EQ(bytes.start, c.start);
        EXPECT_EQ(bytes.End(), text.size());
        EXPECT_EQ(bytes.View(), std::string_view(text).substr(c.start));
        const std::size_t released = std::min<std::size_t>(2, bytes.size);
        bytes.Release(c.start + released);
        EXPECT_EQ(bytes.View().substr(released), std::string_view(text).substr(c.start + released));
    }
}

TEST(ReadFileBytes, ReadsEveryByte) {
    TempFolder folder;
    for (const std::string& bytes : {std::string(), std::string("a\0b\r\n\xff", 6), std::string(300000, 'z')})
        EXPECT_EQ(platform::ReadFileBytes(folder.WriteFile("f", bytes), kAnyFile).View(), bytes);
}

// The error a read raises: its message, and whether it says nothing is there.
struct ReadFailure {
    std::string message;
    bool missing = false;
};

ReadFailure FailureReading(const std::string& path, const platform::ReadRules& rules) {
    try {
        platform::ReadFileBytes(path, rules);
    } catch (const platform::FileMissingError& error) {
        return {error.what(), true};
    } catch (const FileError& error) {
        return {error.what(), false};
    }
    return {"<read>", false};
}

TEST(ReadFileBytes, MissingFileOrFolderIsAnErrorNamingIt) {
    TempFolder folder;
    for (const std::string& path : {folder / "missing.xml", folder / "missing/plan.xml"}) {
        const ReadFailure failure = FailureReading(path, kAnyFile);
        EXPECT_TRUE(failure.missing) << failure.message;
        EXPECT_NE(failure.message.find(path), std::string::npos) << failure.message;
    }
}

TEST(ReadFileBytes, AFolderIsRefusedAsNoRegularFile) {
    TempFolder folder;
    const std::string path = folder.MakeFolder("a-folder");
    const ReadFailure failure = FailureReading(path, kAnyFile);
    EXPECT_FALSE(failure.missing);
    EXPECT_EQ(failure.message, "Unable to read \"" + path + "\": it is a folder, not a regular file");
}

// Up to the limit a file is read; one byte more and it is refused, however
// much more there is.
TEST(ReadFileBytes, RefusesAFileLargerThanTheLimit) {
    TempFolder folder;
    constexpr std::size_t kLimit = 1000;
    const struct {
        std::size_t size;
        bool read;
    } cases[] = {{0, true}, {kLimit - 1, true}, {kLimit, true}, {kLimit + 1, false}, {20 * kLimit * kLimit, false}};
    for (const auto& c : cases) {
        const std::string path = folder.WriteFile("f" + std::to_string(c.size), std::string(c.size, '\n'));
        const platform::ReadRules rules{platform::Links::NotFollowed, kLimit};
        if (c.read) {
            EXPECT_EQ(platform::ReadFileBytes(path, rules).size, c.size);
        } else {
            EXPECT_EQ(FailureReading(path, rules).message,
                      "Unable to read \"" + path + "\": it is larger than 1000 bytes") << c.size;
        }
    }
}

}  // namespace
