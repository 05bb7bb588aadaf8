// Where this platform keeps the DOS attributes: READONLY of a file in its
// write permission, the rest in user.DOSATTRIB as Wine and Samba read it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "PlantedFiles_posix.h"
#include "TempFolder.h"
#include "fileattributes.h"
#include "fileio.h"

namespace {

using fq::test::TempFolder;
using namespace platform;

std::string DosAttribute(const std::string& path) {
    char text[64] = {};
    const ssize_t length = getxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text);
    return length < 0 ? "<none>" : std::string(text, static_cast<std::size_t>(length));
}

// This keeps only the permission bits, dropping the file-type and special bits.
mode_t Mode(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Hidden (0x2) plus System (0x4) gives "0x6". ReadOnly is not written into the attribute; it
// clears the user write bit instead. Setting Normal removes the attribute and gives the write bit
// back.
TEST(DosAttribute, IsTheHexTextOfTheBitsBesidesReadOnly) {
    TempFolder temp;
    const std::string file = temp.WriteFile("desktop.ini", "");
    ASSERT_TRUE(SetFileAttributesOf(file, kAttributeSystem));
    EXPECT_EQ(DosAttribute(file), "0x4");
    ASSERT_TRUE(SetFileAttributesOf(file, kAttributeSystem | kAttributeHidden | kAttributeReadOnly));
    EXPECT_EQ(DosAttribute(file), "0x6");
    EXPECT_EQ(Mode(file) & S_IWUSR, 0u);
    ASSERT_TRUE(SetFileAttributesOf(file, kAttributeNormal));
    EXPECT_EQ(DosAttribute(file), "<none>");
    EXPECT_NE(Mode(file) & S_IWUSR, 0u);
}

// A folder keeps ReadOnly in the attribute, so ReadOnly (0x1) plus System (0x4) gives "0x5", and
// its write bit stays set so it can still be used. Reading adds Directory.
TEST(DosAttribute, AFolderKeepsReadOnlyThereAndStaysWritable) {
    TempFolder temp;
    const std::string folder = temp.MakeFolder("f");
    ASSERT_TRUE(SetFileAttributesOf(folder, kAttributeReadOnly | kAttributeSystem));
    EXPECT_EQ(DosAttribute(folder), "0x5");
    EXPECT_EQ(GetFileAttributesOf(folder), kAttributeDirectory | kAttributeReadOnly | kAttributeSystem);
    EXPECT_NE(Mode(folder) & S_IWUSR, 0u);
}

// Archive is stored as 0x20 and reads back alone.
TEST(DosAttribute, ArchiveIsKeptThereToo) {
    TempFolder temp;
    const std::string file = temp.WriteFile("f", "");
    ASSERT_TRUE(SetFileAttributesOf(file, kAttributeArchive));
    EXPECT_EQ(DosAttribute(file), "0x20");
    EXPECT_EQ(GetFileAttributesOf(file), kAttributeArchive);
}

// "0x22" reads as Hidden plus Archive. A value that is not text yields no attributes rather than
// an error.
TEST(DosAttribute, WhatWineOrSambaWroteIsRead) {
    TempFolder temp;
    const std::string file = temp.WriteFile("f", "");
    ASSERT_EQ(setxattr(file.c_str(), "user.DOSATTRIB", "0x22", 4, 0), 0);
    EXPECT_EQ(GetFileAttributesOf(file), kAttributeHidden | kAttributeArchive);
    ASSERT_EQ(setxattr(file.c_str(), "user.DOSATTRIB", "\x01\x02garbage", 9, 0), 0);
    EXPECT_EQ(GetFileAttributesOf(file), kAttributeNormal) << "a value that is not text is ignored";
}

// After the one-step replacement, both the attribute and the cleared write bit are still on the
// new file, and a read-only file can still be replaced this way.
TEST(DosAttribute, SurvivesTheFileBeingReplacedInOneStep) {
    TempFolder temp;
    const std::string file = temp.WriteFile("desktop.ini", "old");
    ASSERT_TRUE(SetFileAttributesOf(file, kAttributeSystem | kAttributeReadOnly));
    AtomicFileWriter writer(file, platform::Links::Follow);
    writer.Write("new", 3);
    writer.Commit();
    EXPECT_EQ(temp.ReadFile("desktop.ini"), "new");
    EXPECT_EQ(GetFileAttributesOf(file), kAttributeSystem | kAttributeReadOnly);
}

// Not following, the attributes go to the file opened at the path, never to
// what a link there names; a FIFO is not waited on.
TEST(DosAttribute, AreNotSetThroughALinkOrOnAFifo) {
    for (const fq::test::Plant plant : {fq::test::LinkToUsersFile, fq::test::Fifo}) {
        TempFolder temp;
        const std::string path = temp / "desktop.ini";
        plant(temp, path);
        const auto planted = fq::test::StateOf(path);
        const auto users = fq::test::StateOf(temp / "users-notes.txt");
        EXPECT_FALSE(SetFileAttributesOf(path, kAttributeSystem | kAttributeReadOnly, Links::NotFollowed)) << planted;
        EXPECT_EQ(fq::test::StateOf(path), planted);
        EXPECT_EQ(fq::test::StateOf(temp / "users-notes.txt"), users);
    }
    TempFolder temp;
    const std::string file = temp.WriteFile("desktop.ini", "");
    ASSERT_TRUE(SetFileAttributesOf(file, kAttributeSystem | kAttributeReadOnly, Links::NotFollowed));
    EXPECT_EQ(GetFileAttributesOf(file), kAttributeSystem | kAttributeReadOnly);
}

}  // namespace
