// Ini files edited as the Windows profile functions edit them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "TempFolder.h"
#include "fileattributes.h"
#include "profile.h"

namespace {

using fq::test::TempFolder;
using platform::ProfileKeyNames;
using platform::ReadProfileValue;
using platform::WriteProfileValue;
using testing::ElementsAre;

// Each test gets its own temporary folder. The file is not created until a test writes it.
class Profile : public testing::Test {
protected:
    std::string Read(const std::string& section, const std::string& key) {
        return ReadProfileValue(ini, section, key, "<none>");
    }

    TempFolder folder;
    // Built from folder, so folder must stay declared first.
    std::string ini = folder / "desktop.ini";
};

TEST_F(Profile, AWriteCreatesTheFileTheSectionAndTheKeysInOrder) {
    ASSERT_TRUE(WriteProfileValue(ini, ".ShellCLassInfo", "IconFile", "C:\\Program\\res.icl"));
    ASSERT_TRUE(WriteProfileValue(ini, ".ShellCLassInfo", "IconIndex", "27"));
    ASSERT_TRUE(WriteProfileValue(ini, ".ShellCLassInfo", "TaskId", "0123456789ABCDEF0123456789ABCDEF"));
    // ElementsAre checks the order too, so the keys must stay in the order they were written.
    EXPECT_THAT(ProfileKeyNames(ini, ".ShellCLassInfo"), ElementsAre("IconFile", "IconIndex", "TaskId"));
    EXPECT_EQ(Read(".ShellCLassInfo", "IconFile"), "C:\\Program\\res.icl");
    EXPECT_EQ(Read(".ShellCLassInfo", "IconIndex"), "27");
    EXPECT_TRUE(platform::ProfileHasSection(ini, ".ShellCLassInfo"));
}

TEST_F(Profile, NamesMatchWithoutRegardToCaseAndAKeyIsOverwrittenInPlace) {
    folder.WriteFile("desktop.ini", "[.ShellClassInfo]\r\nIconFile=old.icl\r\nIconIndex=3\r\n");
    // A write in other case replaces the value, and the key keeps its stored spelling "IconFile".
    ASSERT_TRUE(WriteProfileValue(ini, ".shellclassinfo", "ICONFILE", "new.icl"));
    EXPECT_EQ(Read(".SHELLCLASSINFO", "iconfile"), "new.icl");
    EXPECT_THAT(ProfileKeyNames(ini, ".ShellClassInfo"), ElementsAre("IconFile", "IconIndex"));
}

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
    // A file that does not exist reads as the default too.
    EXPECT_EQ(Read("Any", "Key"), "<none>");
    folder.WriteFile("desktop.ini", "[A]\r\nx=1\r\n");
    EXPECT_EQ(Read("B", "x"), "<none>");
    EXPECT_EQ(Read("A", "y"), "<none>");
    EXPECT_EQ(Read("A", "x"), "1");
    EXPECT_FALSE(platform::ProfileHasSection(ini, "B"));
}

TEST_F(Profile, EverythingElseInTheFileSurvivesAWrite) {
    folder.WriteFile("desktop.ini",
                     "; made by hand\r\n[ViewState]\r\nMode=\r\nVid=\r\n[.ShellClassInfo]\r\nLocalizedResourceName=@x.dll,-1\r\n"
                     "IconResource=C:\\own.ico,0\r\n\r\n[Other]\r\nkey=value\r\n");
    ASSERT_TRUE(WriteProfileValue(ini, ".ShellCLassInfo", "TaskId", "T"));
    EXPECT_EQ(Read(".ShellClassInfo", "LocalizedResourceName"), "@x.dll,-1");
    EXPECT_EQ(Read(".ShellClassInfo", "IconResource"), "C:\\own.ico,0");
    EXPECT_EQ(Read(".ShellClassInfo", "TaskId"), "T");
    EXPECT_EQ(Read("Other", "key"), "value");
    // Keys with empty values are still listed.
    EXPECT_THAT(ProfileKeyNames(ini, "ViewState"), ElementsAre("Mode", "Vid"));
}

TEST_F(Profile, TheFirstOfRepeatedSectionsIsTheOneReadAndWritten) {
    // The keys of the second [S] cannot be seen: "b" is never listed, and the write changes the
    // first "a".
    folder.WriteFile("desktop.ini", "[S]\r\na=first\r\n[S]\r\na=second\r\nb=only in second\r\n");
    EXPECT_EQ(Read("S", "a"), "first");
    ASSERT_TRUE(WriteProfileValue(ini, "S", "a", "changed"));
    EXPECT_EQ(Read("S", "a"), "changed");
    EXPECT_THAT(ProfileKeyNames(ini, "S"), ElementsAre("a"));
}

TEST_F(Profile, AReadOnlyFileIsNotWritten) {
    const std::string before = "[S]\r\na=1\r\n";
    folder.WriteFile("desktop.ini", before);
    ASSERT_TRUE(platform::SetFileAttributesOf(ini, platform::kAttributeReadOnly));
    // The write is refused, and the value and the bytes stay as they were.
    EXPECT_FALSE(WriteProfileValue(ini, "S", "a", "2"));
    EXPECT_EQ(Read("S", "a"), "1");
    // The read-only mark is cleared again before the file is read back.
    platform::SetFileAttributesOf(ini, platform::kAttributeNormal);
    EXPECT_EQ(folder.ReadFile("desktop.ini"), before);
}

TEST_F(Profile, AFileInAMissingFolderIsNotWritten) {
    // Its folder does not exist, so the write fails.
    EXPECT_FALSE(WriteProfileValue(folder / "gone/desktop.ini", "S", "a", "1"));
}

TEST_F(Profile, KeysAndSectionsCanBeRemovedAndABlankFileTold) {
    folder.WriteFile("desktop.ini", "[.ShellClassInfo]\r\nIconFile=x\r\nTaskId=T\r\n\r\n[Keep]\r\nk=v\r\n");
    EXPECT_FALSE(platform::ProfileIsBlank(ini));
    // Names match without regard to case, and removing a key or section that is not there still
    // succeeds.
    ASSERT_TRUE(platform::DeleteProfileKey(ini, ".SHELLCLASSINFO", "taskid"));
    EXPECT_THAT(ProfileKeyNames(ini, ".ShellClassInfo"), ElementsAre("IconFile"));
    EXPECT_TRUE(platform::DeleteProfileKey(ini, ".ShellClassInfo", "missing"));
    ASSERT_TRUE(platform::DeleteProfileSection(ini, "keep"));
    EXPECT_FALSE(platform::ProfileHasSection(ini, "Keep"));
    EXPECT_TRUE(platform::DeleteProfileSection(ini, "never there"));
    ASSERT_TRUE(platform::DeleteProfileSection(ini, ".ShellClassInfo"));
    // With both sections gone the file counts as blank.
    EXPECT_TRUE(platform::ProfileIsBlank(ini));
}

TEST_F(Profile, NonAsciiTextsSurvive) {
    // UTF-8 names with letters outside ASCII go in and come back unchanged.
    ASSERT_TRUE(WriteProfileValue(ini, ".ShellCLassInfo", "IconFile", "/home/jürgen/Ünïcødé 日本/res.icl"));
    EXPECT_EQ(Read(".ShellCLassInfo", "IconFile"), "/home/jürgen/Ünïcødé 日本/res.icl");
}


// One file, an optional edit, then one look-up: the names passed in, and
// what the file holds, both as the Windows functions take them.
struct NameCase {
    const char* name;
    std::string before;
    std::function<bool(const std::string& ini)> edit;  // none: the file is only read
    std::string section;
    std::string key;
    std::string value;  // what the look-up gives; "<none>" is the default
    // Compared as a whole vector, in order.
    std::vector<std::string> keyNames;  // of section
};

void PrintTo(const NameCase& nameCase, std::ostream* out) { *out << nameCase.name; }

class ProfileNames : public testing::TestWithParam<NameCase> {};

TEST_P(ProfileNames, AreTakenAsTheWindowsFunctionsTakeThem) {
    TempFolder folder;
    const std::string ini = folder.WriteFile("desktop.ini", GetParam().before);
    if (GetParam().edit) {
        // The edit must succeed before the look-up is checked.
        ASSERT_TRUE(GetParam().edit(ini));
    }
    EXPECT_EQ(ReadProfileValue(ini, GetParam().section, GetParam().key, "<none>"), GetParam().value);
    EXPECT_EQ(ProfileKeyNames(ini, GetParam().section), GetParam().keyNames);
}

// The helpers copy their arguments into the lambda, so a row owns its names. The profile result is
// cast to bool for ASSERT_TRUE.
std::function<bool(const std::string&)> Writing(std::string section, std::string key, std::string value) {
    return [=](const std::string& ini) { return static_cast<bool>(WriteProfileValue(ini, section, key, value)); };
}

std::function<bool(const std::string&)> DeletingKey(std::string section, std::string key) {
    return [=](const std::string& ini) { return static_cast<bool>(platform::DeleteProfileKey(ini, section, key)); };
}

std::function<bool(const std::string&)> DeletingSection(std::string section) {
    return [=](const std::string& ini) { return static_cast<bool>(platform::DeleteProfileSection(ini, section)); };
}

// Take "[S]\r\n k \r\nK=1\r\n". Reading "k" meets " k ", which has no "=", so the default comes
// back even though "K" is listed. A write gives " k " the value "v", so both "k" and "K" are
// listed. A removal takes the " k " line, and "K=1" is found after it. In "[S]\r\n=1\r\nk=2", the
// key with an empty name is left out of the list, but "k" after it is still listed. Text after the
// last "]" of a header is dropped, and a lone CR ends a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileNames,
    testing::Values(
        NameCase{"ASectionNameWithBlanksAroundIsWrittenAndFound", "", Writing(" \t otHEr ", "IconIndex", "v"), "other",
                 "IconIndex", "v", {"IconIndex"}},
        NameCase{"ASectionNameWithABracketInsideIsWrittenAndFound", "", Writing("a]b", "IconIndex", "v"), "A]B",
                 "IconIndex", "v", {"IconIndex"}},
        NameCase{"ASectionNameIsTrimmedBeforeItIsLookedFor", "[ ViewState  ]\r\nInfoTip=\r\n", nullptr,
                 "  viewstate \t ", "InfoTip", "", {"InfoTip"}},
        NameCase{"AKeyNameIsTrimmedBeforeItIsLookedFor", "[.ShellClassInfo]\r\nIconFile=old.icl\r\n",
                 Writing(".ShellClassInfo", " \t iconfile\t", "new.icl"), ".ShellClassInfo", "IconFile", "new.icl",
                 {"IconFile"}},
        NameCase{"ALineWithoutEqualsIsNoKey", "[Other]\r\nIcoNIndEX\r\n", nullptr, "Other", "IconIndex", "<none>", {}},
        NameCase{"ALineWithoutEqualsHidesALaterKeyOfItsName", "[S]\r\n k \r\nK=1\r\n", nullptr, "S", "k", "<none>", {"K"}},
        NameCase{"AWriteGivesTheLineWithoutEqualsItsValue", "[S]\r\n k \r\nK=1\r\n", Writing("S", "k", "v"), "S", "k",
                 "v", {"k", "K"}},
        NameCase{"ARemovalTakesTheLineWithoutEquals", "[S]\r\n k \r\nK=1\r\n", DeletingKey("S", "k"), "S", "k", "1",
                 {"K"}},
        NameCase{"NamesAreTrimmedForRemovingAKey", "[ S ]\r\nk=1\r\nj=2\r\n", DeletingKey(" s\t", "\tK "), "S", "k",
                 "<none>", {"j"}},
        NameCase{"NamesAreTrimmedForRemovingASection", "[T]\r\nt=1\r\n", DeletingSection(" t "), "T", "t", "<none>", {}},
        NameCase{"AKeyWithAnEmptyNameIsNotListedButTheKeysAfterItAre", "[S]\r\n=1\r\nk=2\r\n", nullptr, "S", "k", "2",
                 {"k"}},
        NameCase{"ACommentIsNoKey", "[S]\r\n;k=1\r\nj=2\r\n", nullptr, "S", "k", "<none>", {"j"}},
        NameCase{"AHashIsNoComment", "[S]\r\n#k=1\r\n", nullptr, "S", "#k", "1", {"#k"}},
        NameCase{"ATextAfterTheLastBracketIsIgnored", "[a]b] c\r\nk=1\r\n", nullptr, "a]b", "k", "1", {"k"}},
        NameCase{"ALoneCrEndsALine", "[S]\rk=1\rj=2", nullptr, "S", "j", "2", {"k", "j"}},
        NameCase{"AKeyMissingFromTheFirstOfRepeatedSectionsIsRemovedFromALaterOne",
                 "[S]\r\na=1\r\n[T]\r\n[S]\r\nb=2\r\n",
                 [](const std::string& ini) { return DeletingKey("S", "b")(ini) && DeletingSection("S")(ini); }, "S",
                 "b", "<none>", {}}),
    [](const testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

}  // namespace
