/*
 * Helpers for the to-do mapping's tests. Calendar wraps given VTODO lines in another client's
 * calendar text, and SampleTask builds a task with every mapped field set. NewText writes a task
 * with NewTodoText under kProjectId and kNow, and ReadBack reads one with ReadTodo; both record a
 * test failure on error but still return an empty value, so the test goes on. LinesNamed picks
 * unfolded property lines out of written text, and ExpectSameTask compares a round-tripped task
 * field by field. Repeated and HugeDescription build oversized input.
 */
#include "TodoTexts.h"

#include <gtest/gtest.h>

#include "ContentLines.h"
#include "DateTime.h"
#include "TodoReading.h"
#include "TodoWriting.h"

namespace fq::sync::test {

std::string Calendar(std::initializer_list<std::string_view> todoLines) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client 7.1//EN\r\nBEGIN:VTODO\r\n";
    // Appends the line, then CRLF, in the order given; an empty list yields a VTODO with no
    // properties at all.
    for (std::string_view line : todoLines) (text += line) += "\r\n";
    return text + "END:VTODO\r\nEND:VCALENDAR\r\n";
}

TSFTask SampleTask() {
    TSFTask task;
    task.ID = kTaskId;
    task.TaskName = "Write the report";
    // The newline, comma and semicolon are characters iCalendar text values must escape, so a
    // round trip checks the escaping.
    task.Description = "First line\nsecond line, with a comma; and a semicolon";
    task.Priority = 4;
    task.Progress = 3;
    task.StartDate = EncodeDateTime({2026, 3, 2, 9, 30, 0});
    task.EndDate = EncodeDateTime({2026, 3, 6, 17, 45, 10});
    task.ParentID = kParentId;
    // The folder's TaskID is set to the task's own ID because ExpectSameTask requires each read
    // folder to point at its task.
    TSFFolder& folder = task.Folders.Add();
    folder.ID = kFolderId;
    folder.Name = "Drafts";
    folder.Path = "/home/user/Reports/Drafts";
    folder.TaskID = kTaskId;
    folder.Files = {"/home/user/Reports/Drafts/outline.txt"};
    task.Files = {"/home/user/Reports/figures.ods", "/home/user/Reports/notes.md"};
    task.Recurrence = "FREQ=WEEKLY;COUNT=4;BYDAY=MO,TH";
    task.RecurrenceCatchUp = true;
    return task;
}

std::string NewText(const TSFTask& task) {
    const TodoResult<std::string> text = NewTodoText(task, kProjectId, kNow);
    EXPECT_TRUE(text.Ok()) << Described(text);
    // On error the EXPECT records the failure and an empty string comes back, so later checks fail
    // instead of the test stopping here.
    return text.Ok() ? text.Value() : std::string();
}

TSFTask ReadBack(std::string_view text) {
    TodoResult<TSFTask> task = ReadTodo(text, kProjectId);
    EXPECT_TRUE(task.Ok()) << Described(task) << "\n" << text;
    // Moves the task out of the result; a default TSFTask stands in when reading failed.
    return task.Ok() ? std::move(task.Value()) : TSFTask();
}

std::vector<std::string> LinesNamed(std::string_view text, std::string_view name) {
    std::vector<std::string> lines;
    for (const ContentLine& line : SplitContentLines(text))
        if (line.name == name) lines.push_back(Unfolded(line.raw));
    return lines;
}

void ExpectSameTask(const TSFTask& actual, const TSFTask& expected) {
    EXPECT_EQ(actual.ID, expected.ID);
    EXPECT_EQ(actual.TaskName, expected.TaskName);
    EXPECT_EQ(actual.Description, expected.Description);
    EXPECT_EQ(actual.Priority, expected.Priority);
    EXPECT_EQ(actual.Progress, expected.Progress);
    EXPECT_EQ(actual.StartDate, expected.StartDate) << DateTimeToText(actual.StartDate);
    EXPECT_EQ(actual.EndDate, expected.EndDate) << DateTimeToText(actual.EndDate);
    EXPECT_EQ(actual.ParentID, expected.ParentID);
    EXPECT_EQ(actual.Files, expected.Files);
    EXPECT_EQ(actual.Recurrence, expected.Recurrence);
    EXPECT_EQ(actual.RecurrenceCatchUp, expected.RecurrenceCatchUp);
    // ASSERT_EQ returns from this function on a count mismatch, so the loop below never indexes
    // past the shorter folder list.
    ASSERT_EQ(actual.Folders.Count(), expected.Folders.Count());
    for (int i = 0; i < actual.Folders.Count(); ++i) {
        const TSFFolder& a = actual.Folders.Items(i);
        const TSFFolder& e = expected.Folders.Items(i);
        EXPECT_EQ(a.ID, e.ID);
        EXPECT_EQ(a.Name, e.Name);
        EXPECT_EQ(a.Path, e.Path);
        EXPECT_EQ(a.ParentID, e.ParentID);
        EXPECT_EQ(a.Files, e.Files);
        // Checked against the actual task's ID, not the expected folder's TaskID: a folder that
        // was read must belong to the task it came with.
        EXPECT_EQ(a.TaskID, actual.ID);
    }
}

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    // One reservation up front avoids repeated growth; for HugeDescription that is about 20
    // million bytes.
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The piece is 37 bytes, so 37 × 541,000 = 20,017,000 bytes, plus 11 for "and its end": 20,017,011
// bytes, just over 20 million.
std::string HugeDescription() { return Repeated("A long description, line after line; ", 541'000) + "and its end"; }

}  // namespace fq::sync::test
