// The bytes of ini files written by this platform's own profile functions:
// lines that are not changed stay exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "profile.h"

namespace {

using fq::test::TempFolder;

struct ByteCase {
    const char* name;
    std::string before;
    std::string after;  // after writing TaskId=T into .ShellCLassInfo
};

class ProfileBytes : public testing::TestWithParam<ByteCase> {};

// Writes TaskId=T and compares the whole file, byte for byte.
TEST_P(ProfileBytes, WriteChangesOnlyWhatItMust) {
    TempFolder folder;
    const std::string ini = folder.WriteFile("desktop.ini", GetParam().before);
    ASSERT_TRUE(platform::WriteProfileValue(ini, ".ShellCLassInfo", "TaskId", "T"));
    EXPECT_EQ(folder.ReadFile("desktop.ini"), GetParam().after);
}

// The lengths are given because these texts hold zero bytes, and a string built from a char
// pointer alone would stop at the first of them.
const std::string kUtf16Before("\xFF\xFE[\0S\0]\0\r\0\n\0", 12);
const std::string kUtf16After("\xFF\xFE[\0S\0]\0\r\0\n\0[\0.\0S\0h\0e\0l\0l\0C\0L\0a\0s\0s\0I\0n\0f\0o\0]\0\r\0\n\0"
                              "T\0a\0s\0k\0I\0d\0=\0T\0\r\0\n\0",
                              12 + 38 + 20);
// Text that is not well-formed UTF-16: a low surrogate without its high one,
// a high one without its low one, and a last byte without its partner.
const std::string kBrokenUtf16Before("\xFF\xFE[\0S\0]\0\r\0\n\0a\0=\0\x00\xDC\r\0\n\0b\0=\0\x3D\xD8\r\0\n\0\x41", 33);
// The lone last byte stays at the very end, after the added section and key.
const std::string kBrokenUtf16After("\xFF\xFE[\0S\0]\0\r\0\n\0a\0=\0\x00\xDC\r\0\n\0b\0=\0\x3D\xD8\r\0\n\0"
                                    "[\0.\0S\0h\0e\0l\0l\0C\0L\0a\0s\0s\0I\0n\0f\0o\0]\0\r\0\n\0"
                                    "T\0a\0s\0k\0I\0d\0=\0T\0\r\0\n\0\x41",
                                    32 + 38 + 20 + 1);

// The section name ".ShellCLassInfo" matches ".ShellClassInfo" without regard to case, so the key
// goes into the existing section. It lands after that section's last key and before the blank
// line. An existing TaskId is replaced in place. "[broken" opens no section, so the key is added
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileBytes,
    testing::Values(
        ByteCase{"NewFile", "", "[.ShellCLassInfo]\r\nTaskId=T\r\n"},
        ByteCase{"AppendsAfterTheSectionsLastKey", "[.ShellClassInfo]\r\nIconIndex=3\r\n\r\n[B]\r\nb=1\r\n",
                 "[.ShellClassInfo]\r\nIconIndex=3\r\nTaskId=T\r\n\r\n[B]\r\nb=1\r\n"},
        ByteCase{"KeepsLfOnlyLines", "[A]\na = spaced \n", "[A]\na = spaced \n[.ShellCLassInfo]\nTaskId=T\n"},
        ByteCase{"EndsAnUnfinishedLastLine", "[A]\r\na=1", "[A]\r\na=1\r\n[.ShellCLassInfo]\r\nTaskId=T\r\n"},
        ByteCase{"KeepsAUtf8Mark", "\xEF\xBB\xBF[.ShellClassInfo]\r\nTaskId=old\r\n", "\xEF\xBB\xBF[.ShellClassInfo]\r\nTaskId=T\r\n"},
        ByteCase{"KeepsAKeyWithoutEquals", "[.ShellClassInfo]\r\nflag\r\n", "[.ShellClassInfo]\r\nflag\r\nTaskId=T\r\n"},
        ByteCase{"KeepsCommentsAndOddLines", "# note\r\n[.ShellClassInfo]\r\n;TaskId=commented\r\n[broken\r\n",
                 "# note\r\n[.ShellClassInfo]\r\n;TaskId=commented\r\n[broken\r\nTaskId=T\r\n"},
        ByteCase{"KeepsUtf16", kUtf16Before, kUtf16After},
        ByteCase{"KeepsUtf16ThatIsNotWellFormed", kBrokenUtf16Before, kBrokenUtf16After}),
    [](const testing::TestParamInfo<ByteCase>& param) { return std::string(param.param.name); });

// Blanks around names and values go. One pair of double or single quotes is removed. A lone quote
// stays.
TEST(ProfileValues, LoseSurroundingBlanksAndOnePairOfQuotes) {
    TempFolder folder;
    const std::string ini = folder.WriteFile("x.ini", "[S]\r\n  a  =  spaced value  \r\nb=\"quoted\"\r\nc='x'\r\nd=\"\r\n");
    EXPECT_EQ(platform::ReadProfileValue(ini, "S", "a", ""), "spaced value");
    EXPECT_EQ(platform::ReadProfileValue(ini, "S", "b", ""), "quoted");
    EXPECT_EQ(platform::ReadProfileValue(ini, "S", "c", ""), "x");
    EXPECT_EQ(platform::ReadProfileValue(ini, "S", "d", ""), "\"");
}

// UTF-16 files read back as UTF-8, and a surrogate without its partner reads as U+FFFD.
TEST(ProfileValues, Utf16FilesAreReadAsText) {
    TempFolder folder;
    const std::string ini = folder.WriteFile(
        "x.ini", std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0\x3D\xD8\x00\xDE\n\0l\0=\0x\0\x00\xDC", 30));
    EXPECT_EQ(platform::ReadProfileValue(ini, "S", "k", ""), "é😀");
    EXPECT_EQ(platform::ReadProfileValue(ini, "S", "l", ""), "x\uFFFD") << "a surrogate without its partner";
}

// A file is never written larger than it may be read back.
TEST(ProfileFileSize, AChangeThatWouldPassTheLimitIsRefusedAndNothingWritten) {
    TempFolder folder;
    // The file is the limit minus 18 bytes. The 10 bytes of "[S]\r\nk=v\r\n" bring it to the limit
    // minus 8. The 10 bytes of "TaskId=T\r\n" would pass it by 2.
    const std::string room(platform::kProfileFileLimit - 20, ';');
    const std::string ini = folder.WriteFile("desktop.ini", room + "\r\n");
    ASSERT_TRUE(platform::WriteProfileValue(ini, "S", "k", "v"));  // "[S]\r\nk=v\r\n" still fits
    const std::string before = folder.ReadFile("desktop.ini");
    const platform::ProfileResult result = platform::WriteProfileValue(ini, "S", "TaskId", "T");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Cause(), "it would grow larger than 65536 bytes");
    // Compared inside EXPECT_TRUE, so a failure does not print two texts of about 64 KB.
    EXPECT_TRUE(folder.ReadFile("desktop.ini") == before);
}

// A marking that changes nothing writes nothing: the file stays the one it
// was, and a value that did change makes a new one.
TEST(ProfileValues, WritingWhatTheFileHoldsLeavesItAlone) {
    TempFolder folder;
    // Only a path: the first write creates the file.
    const std::string ini = folder / "desktop.ini";
    const platform::ProfileEntries marker = {{"IconIndex", "27"}, {"TaskId", "T"}};
    ASSERT_TRUE(platform::WriteProfileValues(ini, ".ShellClassInfo", marker));
    // The inode tells whether the path still names the same file. The test expects a changed value
    // to give it a new one.
    const auto fileOf = [&] {
        // Zeroed, so a failed stat gives inode 0.
        struct stat info {};
        EXPECT_EQ(stat(ini.c_str(), &info), 0);
        return info.st_ino;
    };
    const ino_t written = fileOf();
    ASSERT_TRUE(platform::WriteProfileValues(ini, ".ShellClassInfo", marker));
    EXPECT_EQ(fileOf(), written);
    ASSERT_TRUE(platform::WriteProfileValues(ini, ".ShellClassInfo", {{"IconIndex", "28"}, {"TaskId", "T"}}));
    EXPECT_NE(fileOf(), written);
    EXPECT_EQ(folder.ReadFile("desktop.ini"), "[.ShellClassInfo]\r\nIconIndex=28\r\nTaskId=T\r\n");
}

}  // namespace
