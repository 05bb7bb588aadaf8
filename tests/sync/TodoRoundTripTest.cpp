// A task written as a to-do and read back is the same task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TodoReading.h"
#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

// Checks the exact lines a new to-do gets, then that reading them back yields a task equal to the
// sample. DESCRIPTION shows TEXT escaping: a line feed becomes backslash-n, and a comma and a
// semicolon each get a backslash before them.
TEST(RoundTrip, EveryFieldComesBack) {
    const TSFTask task = SampleTask();
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "UID"), Lines{std::string("UID:") + kTaskId});
    EXPECT_EQ(LinesNamed(text, "SUMMARY"), Lines{"SUMMARY:Write the report"});
    EXPECT_EQ(LinesNamed(text, "DESCRIPTION"),
              Lines{"DESCRIPTION:First line\\nsecond line\\, with a comma\\; and a semicolon"});
    EXPECT_EQ(LinesNamed(text, "RELATED-TO"), Lines{std::string("RELATED-TO;RELTYPE=PARENT:") + kParentId});
    // DTSTAMP, CREATED and LAST-MODIFIED all take the write time passed in, so on a new to-do the
    // three are equal.
    EXPECT_EQ(LinesNamed(text, "DTSTAMP"), Lines{std::string("DTSTAMP:") + kNowText});
    EXPECT_EQ(LinesNamed(text, "CREATED"), Lines{std::string("CREATED:") + kNowText});
    EXPECT_EQ(LinesNamed(text, "LAST-MODIFIED"), Lines{std::string("LAST-MODIFIED:") + kNowText});
    EXPECT_EQ(LinesNamed(text, "RRULE"), Lines{"RRULE:FREQ=WEEKLY;COUNT=4;BYDAY=MO,TH"});
    EXPECT_EQ(LinesNamed(text, "X-FENNQUILL-CATCH-UP"), Lines{"X-FENNQUILL-CATCH-UP:TRUE"});
    ExpectSameTask(ReadBack(text), task);
}

// A parent equal to the project is left out of the text, and reading a to-do with no RELATED-TO
// gives the project back as the parent.
TEST(RoundTrip, ATaskDirectlyInItsProjectHasNoParentRelation) {
    TSFTask task = SampleTask();
    task.ParentID = kProjectId;
    const std::string text = NewText(task);
    EXPECT_EQ(LinesNamed(text, "RELATED-TO"), Lines{});
    EXPECT_EQ(ReadBack(text).ParentID, kProjectId);
}

TEST(RoundTrip, AnEmptyTaskComesBackEmpty) {
    TSFTask task;
    task.ID = kTaskId;
    // Priority 3 and the project as parent are what a to-do without PRIORITY or RELATED-TO reads
    // back as. Setting them lets the empty task compare equal after the trip.
    task.Priority = 3;
    task.ParentID = kProjectId;
    const std::string text = NewText(task);
    // None of these optional lines may appear when the task has nothing to put in them.
    for (const char* absent : {"SUMMARY", "DESCRIPTION", "DTSTART", "DUE", "RELATED-TO", "X-FENNQUILL-FOLDER",
                               "X-FENNQUILL-FILE", "RRULE", "X-FENNQUILL-CATCH-UP"})
        EXPECT_EQ(LinesNamed(text, absent), Lines{}) << absent << "\n" << text;
    ExpectSameTask(ReadBack(text), task);
}

// Text put into both the name and the description, and what each should read back as.
struct TextCase {
    const char* name;
    std::string written;
    std::string readBack;
};

// Each case shows up in test output under its label rather than its raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextsRoundTrip : public testing::TestWithParam<TextCase> {};

// Names and descriptions come back as libical carries TEXT values.
TEST_P(TextsRoundTrip, AsLibicalCarriesThem) {
    TSFTask task = SampleTask();
    task.TaskName = GetParam().written;
    task.Description = GetParam().written;
    const TSFTask back = ReadBack(NewText(task));
    EXPECT_EQ(back.TaskName, GetParam().readBack);
    EXPECT_EQ(back.Description, GetParam().readBack);
}

// The first four cases come back exactly, including a 500-character line that must be folded on
// writing and unfolded on reading. The last four are normalized: CR and CRLF become LF, blanks at
// the ends are trimmed, backspace and form feed are dropped, and blanks only gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextsRoundTrip,
    testing::Values(TextCase{"escapable characters", "a,b;c\\d:e\"f\"", "a,b;c\\d:e\"f\""},
                    TextCase{"line feeds, blank lines among them", "one\n\nthree\n", "one\n\nthree\n"},
                    TextCase{"non-ASCII", "Überprüfung – 日本語 ☃", "Überprüfung – 日本語 ☃"},
                    TextCase{"a long line, folded", std::string(500, 'w') + "ü", std::string(500, 'w') + "ü"},
                    // What libical does not carry, written as it would read it back.
                    TextCase{"Windows line ends", "one\r\ntwo\rthree", "one\ntwo\nthree"},
                    TextCase{"blanks at either end", " \t padded \t ", "padded"},
                    TextCase{"a backspace and a form feed, which libical never writes", "a\bb\fc", "abc"},
                    TextCase{"blanks only", "  \t ", ""}));

TEST(RoundTrip, AnUnchangedTaskLeavesItsTodoAsItWas) {
    const std::string text = NewText(SampleTask());
    TSFTask task = ReadBack(text);
    // Writing at a later time leaves the text byte for byte as it was, so an unchanged task does
    // not refresh DTSTAMP or LAST-MODIFIED.
    const TodoResult<std::string> again = UpdatedTodoText(text, task, kProjectId, kNow + 3600);
    ASSERT_TRUE(again.Ok()) << Described(again);
    EXPECT_EQ(again.Value(), text);
}

// The writer normalizes these values, for example priority 9 and progress 12. They are compared in
// their written form, so writing the same task over its own text changes nothing.
TEST(RoundTrip, TextsOfAHandMadePlanDoNotCountAsChanges) {
    TSFTask task = SampleTask();
    task.TaskName = "  name with blanks \r\n";
    task.Description = "windows\r\nline ends";
    task.Priority = 9;
    task.Progress = 12;
    const std::string text = NewText(task);
    const TodoResult<std::string> again = UpdatedTodoText(text, task, kProjectId, kNow + 3600);
    ASSERT_TRUE(again.Ok()) << Described(again);
    EXPECT_EQ(again.Value(), text);
}

// libical keeps a carriage return alone inside a value it reads, but drops
// one from a value it writes.
TEST(RoundTrip, ACarriageReturnAloneInAnotherClientsTextIsALineBreak) {
    for (const char* line : {"SUMMARY;LANGUAGE=en:Old\rNew", "SUMMARY:Old\rNew"}) {
        // The CATEGORIES line has no task field. Whole-text equality therefore shows the to-do is
        // returned untouched. The LANGUAGE case checks that a parameter on SUMMARY keeps this
        // true.
        const std::string existing = Calendar({std::string("UID:") + kTaskId, line, "CATEGORIES:a,b"});
        const TSFTask task = ReadBack(existing);
        EXPECT_EQ(task.TaskName, "Old\nNew") << line;
        const TodoResult<std::string> again = UpdatedTodoText(existing, task, kProjectId, kNow);
        ASSERT_TRUE(again.Ok()) << Described(again);
        EXPECT_EQ(again.Value(), existing) << line;
        // A fresh text written from the task also reads back with the same LF break.
        EXPECT_EQ(ReadBack(NewText(task)).TaskName, "Old\nNew") << line;
    }
}

// libical reads "\b" and "\B" as a backspace, "\f" as a form feed and "\r"
// as a carriage return, none of which it writes.
TEST(RoundTrip, ControlCharactersLibicalReadsButNeverWritesAreLeftOut) {
    // Backslash-b, backslash-B and backslash-f are read and dropped, and backslash-r becomes a
    // line feed. That gives abcd, a break, then e, and the update then sees no change.
    const std::string existing =
        Calendar({std::string("UID:") + kTaskId, "SUMMARY:a\\bb\\Bc\\fd\\re", "CATEGORIES:a,b"});
    const TSFTask task = ReadBack(existing);
    EXPECT_EQ(task.TaskName, "abcd\ne");
    const TodoResult<std::string> again = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(again.Ok()) << Described(again);
    EXPECT_EQ(again.Value(), existing);
    EXPECT_EQ(ReadBack(NewText(task)).TaskName, "abcd\ne");
}

// Updating a to-do with a task whose ID is not that to-do's UID fails with UidMismatch instead of
// rewriting it.
TEST(Writing, IntoTheTodoOfAnotherTaskIsAnError) {
    const std::string text = NewText(SampleTask());
    TSFTask other = SampleTask();
    other.ID = kFolderId;
    const TodoResult<std::string> written = UpdatedTodoText(text, other, kProjectId, kNow);
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error().fault, TodoFault::UidMismatch) << written.Error().message;
}

TEST(Writing, IdentifiersNotThePlansAreErrors) {
    TSFTask badId = SampleTask();
    badId.ID = "A1B2C3D4E5F60718293A4B5C6D7E8F9";
    TSFTask badParent = SampleTask();
    badParent.ParentID = "parent\r\nINJECTED:1";
    TSFTask badFolder = SampleTask();
    badFolder.Folders.Items(0).ID = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    // Each task holds one identifier the writer refuses: its own ID, its parent, which contains a
    // line break, or its first folder. Each must make NewTodoText fail with NotAnIdentifier.
    for (const TSFTask* task : {&badId, &badParent, &badFolder}) {
        const TodoResult<std::string> written = NewTodoText(*task, kProjectId, kNow);
        ASSERT_FALSE(written.Ok());
        EXPECT_EQ(written.Error().fault, TodoFault::NotAnIdentifier) << written.Error().message;
    }
}

}  // namespace
}  // namespace fq::sync::test
