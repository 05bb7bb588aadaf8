// The folders and files attached to a task, in properties of Fennquill's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OwnText.h"
#include "TodoReading.h"
#include "TodoTexts.h"

namespace fq::sync::test {
namespace {

// Pairs the text under test with a short name, which PrintTo shows as the case's label.
struct AwkwardText {
    const char* name;
    std::string text;
};

void PrintTo(const AwkwardText& c, std::ostream* out) { *out << c.name; }

// Paths and names a user's disk may hold, each with what libical alone would
// not carry or would carry only escaped.
const std::vector<AwkwardText> kAwkwardTexts = {
    {"plain", "/home/user/Reports"},
    {"commas and semicolons", "/home/user/a,b;c,,;;d"},
    {"a colon and quotes", "C:\\Work\\\"quoted\" name: chapter 2"},
    {"backslashes before escapable letters", "C:\\new\\table\\no,\\;x\\n"},
    {"a line feed", "/home/user/first\nsecond"},
    {"carriage returns", "/home/user/cr\rcrlf\r\nend"},
    {"a tab, a backspace, a form feed", "/tmp/a\tb\bc\fd"},
    {"blanks at both ends", "  /home/user/ spaced  "},
    {"blanks only", "   "},
    {"percent signs and carets", "/tmp/100%25 ^n^'^^ %zz %"},
    {"a lone percent sign", "%"},
    {"non-ASCII", "/home/jürgen/Ünïcødé/日本語/☃"},
    {"a long path folded by libical", "/" + std::string(300, 'x') + "/ü,;" + std::string(200, 'y')},
    {"DEL", "/tmp/a\x7f"},
    // A Linux file name is bytes, UTF-8 or not.
    {"bytes that are no UTF-8", "/tmp/\xff\xfe\xf9 \xc0\xaf \x80 \xe2\x98 \xed\xa0\x80 end"},
};

class AwkwardAttachment : public testing::TestWithParam<AwkwardText> {};

// The awkward text goes into every string field of the first folder and into both file lists, each
// time beside a plain value. A fault that merges or shifts neighbouring values would then show.
// The task is written with NewText, read back and compared.
TEST_P(AwkwardAttachment, ComesBackIntact) {
    const std::string& awkward = GetParam().text;
    TSFTask task = SampleTask();
    // This relies on SampleTask carrying at least one folder; its "Drafts" folder shows in the
    // lines checked further down.
    TSFFolder& folder = task.Folders.Items(0);
    folder.Path = awkward;
    folder.Name = awkward;
    folder.ParentID = awkward;
    folder.Files = {awkward, "/plain/file"};
    task.Files = {"/plain/first", awkward};
    const std::string text = NewText(task);
    ExpectSameTask(ReadBack(text), task);
}

// The encoded text must not be empty, so the property always has a value. The empty text becomes
// "%" for this reason.
TEST_P(AwkwardAttachment, OwnTextCarriesIt) {
    const std::string encoded = EncodeOwnText(GetParam().text);
    EXPECT_EQ(DecodeOwnText(encoded), GetParam().text) << encoded;
    EXPECT_FALSE(encoded.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, AwkwardAttachment, testing::ValuesIn(kAwkwardTexts));

// A colon, quotes, a line feed and a valid "ü" are left for libical to escape. A backslash, comma,
// semicolon, carriage return, tab, "%", "^" and blanks at either end become "%" followed by two
// lower-case hex digits.
TEST(OwnText, LeavesToLibicalWhatItEscapesAndTheServerKeeps) {
    EXPECT_EQ(EncodeOwnText("C:/a: \"d\"\ne ü"), "C:/a: \"d\"\ne ü");
    // A server may read libical's escaped backslash as an escape of its own.
    EXPECT_EQ(EncodeOwnText("C:\\new\\b"), "C:%5cnew%5cb");
    EXPECT_EQ(EncodeOwnText("a,b;c"), "a%2cb%3bc");
    EXPECT_EQ(EncodeOwnText(" a\rb%c^d\te "), "%20a%0db%25c%5ed%09e%20");
    // Since "%" itself encodes as "%25", a lone "%" cannot be mistaken for encoded text and is
    // free to stand for the empty string.
    EXPECT_EQ(EncodeOwnText(""), "%");
    // The valid UTF-8 pair c3 bc is kept as it is. The stray byte ff and the cut-short sequence e2
    // 98 are encoded byte by byte.
    EXPECT_EQ(EncodeOwnText("\xc3\xbc\xff\xe2\x98"), "\xc3\xbc%ff%e2%98");
    // What earlier versions wrote, in upper case.
    EXPECT_EQ(DecodeOwnText("a%2Cb%3Bc%5Cd"), "a,b;c\\d");
    // Here %41 gives "A" and %4a gives "J". "%zz" and the trailing "%4" are not a percent sign
    // followed by two hex digits, so they stay literal.
    EXPECT_EQ(DecodeOwnText("%41%4a%zz%4"), "AJ%zz%4");
}

// A second folder is added after the sample's own. Folder lines, folder-file lines and task-file
// lines must each keep the task's order, and every folder-file line names its folder's identifier.
TEST(Attachments, AreWrittenInTheTasksOrder) {
    TSFTask task = SampleTask();
    TSFFolder& second = task.Folders.Add();
    second.ID = kParentId;
    second.Name = "Second";
    second.Path = "/second";
    second.Files = {"/second/a", "/second/b"};
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "X-FENNQUILL-FOLDER"),
              (std::vector<std::string>{
                  std::string("X-FENNQUILL-FOLDER;X-FENNQUILL-ID=") + kFolderId +
                      ";X-FENNQUILL-NAME=Drafts:/home/user/Reports/Drafts",
                  std::string("X-FENNQUILL-FOLDER;X-FENNQUILL-ID=") + kParentId + ";X-FENNQUILL-NAME=Second:/second"}));
    EXPECT_EQ(LinesNamed(text, "X-FENNQUILL-FOLDER-FILE"),
              (std::vector<std::string>{
                  std::string("X-FENNQUILL-FOLDER-FILE;X-FENNQUILL-FOLDER-ID=") + kFolderId +
                      ":/home/user/Reports/Drafts/outline.txt",
                  std::string("X-FENNQUILL-FOLDER-FILE;X-FENNQUILL-FOLDER-ID=") + kParentId + ":/second/a",
                  std::string("X-FENNQUILL-FOLDER-FILE;X-FENNQUILL-FOLDER-ID=") + kParentId + ":/second/b"}));
    EXPECT_EQ(LinesNamed(text, "X-FENNQUILL-FILE"),
              (std::vector<std::string>{"X-FENNQUILL-FILE:/home/user/Reports/figures.ods",
                                        "X-FENNQUILL-FILE:/home/user/Reports/notes.md"}));
    // Writing in this order must also read back to an equal task.
    ExpectSameTask(ReadBack(text), task);
}

// A server may put the properties in the order of their names.
TEST(Attachments, AreReadWhateverTheOrderOfTheirProperties) {
    // The folder's file comes before its folder, and the task's own files lie on both sides of the
    // folder lines. Reading must therefore not depend on property order.
    const std::string text = Calendar({std::string("UID:") + kTaskId, "X-FENNQUILL-FILE:/task/file",
                                       std::string("X-FENNQUILL-FOLDER-FILE;X-FENNQUILL-FOLDER-ID=") + kFolderId +
                                           ":/folder/file",
                                       std::string("X-FENNQUILL-FOLDER;X-FENNQUILL-ID=") + kFolderId + ":/folder",
                                       "X-FENNQUILL-FILE:/second/file"});
    const TSFTask task = ReadBack(text);
    ASSERT_EQ(task.Folders.Count(), 1);
    EXPECT_EQ(task.Folders.Items(0).Path, "/folder");
    // A folder line without an X-FENNQUILL-NAME parameter gives an empty name. The folder's TaskID
    // comes from the UID.
    EXPECT_EQ(task.Folders.Items(0).Name, "");
    EXPECT_EQ(task.Folders.Items(0).Files, std::vector<std::string>{"/folder/file"});
    EXPECT_EQ(task.Folders.Items(0).TaskID, kTaskId);
    // The task's files keep their relative order even though the folder lines separate them.
    EXPECT_EQ(task.Files, (std::vector<std::string>{"/task/file", "/second/file"}));
}

// Each line is read alone beside a UID. The lines are a folder without an identifier, one with a
// foreign identifier, one whose identifier carries an encoded line break, a file naming an absent
// folder, and a file naming none.
TEST(Attachments, WithoutTheirFolderOrOfAnIdentifierNotThePlansAreErrors) {
    const std::string uid = std::string("UID:") + kTaskId;
    for (const std::string& line :
         {std::string("X-FENNQUILL-FOLDER:/no/identifier"),
          std::string("X-FENNQUILL-FOLDER;X-FENNQUILL-ID=folder-7:/foreign/identifier"),
          std::string("X-FENNQUILL-FOLDER;X-FENNQUILL-ID=") + kFolderId + "%0A:/encoded/line/break",
          std::string("X-FENNQUILL-FOLDER-FILE;X-FENNQUILL-FOLDER-ID=") + kFolderId + ":/no/such/folder",
          std::string("X-FENNQUILL-FOLDER-FILE:/no/folder/named")}) {
        const TodoResult<TSFTask> task = ReadTodo(Calendar({uid, line}), kProjectId);
        // ASSERT ends the test on a read that succeeds, so Error() is only read from a failed
        // result.
        ASSERT_FALSE(task.Ok()) << line;
        EXPECT_EQ(task.Error().fault, TodoFault::NotAnIdentifier) << line << ": " << task.Error().message;
    }
}

}  // namespace
}  // namespace fq::sync::test
