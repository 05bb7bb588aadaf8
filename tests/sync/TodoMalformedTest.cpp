// Whatever a server or a file hands over: a clear error for what is no
// to-do of a task, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "TodoDocument.h"
#include "TodoReading.h"
#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

// The UID line of the plan's own task identifier, the one form ReadTodo accepts without names.
std::string Uid() { return std::string("UID:") + kTaskId; }

// The text is a std::string, so it can hold NUL and binary bytes that a C string would cut short.
struct MalformedCase {
    const char* name;
    std::string text;
    TodoFault fault;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class Malformed : public testing::TestWithParam<MalformedCase> {};

// Every malformed text must fail the same way twice: when read as a task, and when a task is
// written into it. Each failure must carry the expected fault and a message that is not empty.
TEST_P(Malformed, IsAClearError) {
    const MalformedCase& c = GetParam();
    const TodoResult<TSFTask> task = ReadTodo(c.text, kProjectId);
    ASSERT_FALSE(task.Ok()) << c.name;
    EXPECT_EQ(task.Error().fault, c.fault) << c.name << ": " << task.Error().message;
    EXPECT_FALSE(task.Error().message.empty());
    // Writing into it fails alike.
    const TodoResult<std::string> written = UpdatedTodoText(c.text, SampleTask(), kProjectId, kNow);
    ASSERT_FALSE(written.Ok()) << c.name;
    EXPECT_EQ(written.Error().fault, c.fault) << c.name << ": " << written.Error().message;
}

// The calendar's opening lines alone; each case adds its own components and closing lines.
const std::string kHead = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n";

// The binary case gives its length, 10, because its bytes are no C string. The NUL case builds
// "\0X" with length 2 for the same reason. Two to-dos fail even when the second has a
// RECURRENCE-ID under the same UID. Empty, missing, lower-case and foreign UIDs each have a fault
// of their own.
INSTANTIATE_TEST_SUITE_P(
    Texts, Malformed,
    testing::Values(
        MalformedCase{"nothing", "", TodoFault::Unreadable},
        MalformedCase{"no calendar", "Dear server,\r\nplease hold my task.\r\n", TodoFault::Unreadable},
        MalformedCase{"binary", std::string("\x89PNG\r\n\x1a\n\xff\xfe", 10), TodoFault::Unreadable},
        MalformedCase{"a NUL byte", kHead + "BEGIN:VTODO\r\n" + Uid() + std::string("\0X", 2) +
                                        "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
                      TodoFault::Unreadable},
        MalformedCase{"cut off", kHead + "BEGIN:VTODO\r\n" + Uid() + "\r\nSUMMARY:half", TodoFault::Unreadable},
        MalformedCase{"an END of another component", kHead + "BEGIN:VTODO\r\n" + Uid() + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                      TodoFault::Unreadable},
        MalformedCase{"a to-do without its calendar", "BEGIN:VTODO\r\n" + Uid() + "\r\nEND:VTODO\r\n",
                      TodoFault::Unreadable},
        MalformedCase{"an event, no to-do", kHead + "BEGIN:VEVENT\r\n" + Uid() + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                      TodoFault::Unreadable},
        MalformedCase{"two to-dos", kHead + "BEGIN:VTODO\r\n" + Uid() + "\r\nEND:VTODO\r\nBEGIN:VTODO\r\n" + Uid() +
                                        "\r\nRECURRENCE-ID:20260302T093000\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
                      TodoFault::Unreadable},
        MalformedCase{"two calendars", Calendar({Uid()}) + Calendar({Uid()}), TodoFault::Unreadable},
        MalformedCase{"components nested too deep",
                      kHead + "BEGIN:VTODO\r\n" + Uid() + "\r\n" + Repeated("BEGIN:X-DEEP\r\n", 20) +
                          Repeated("END:X-DEEP\r\n", 20) + "END:VTODO\r\nEND:VCALENDAR\r\n",
                      TodoFault::Unreadable},
        // libical would free these recursively, a stack frame for each.
        MalformedCase{"a million BEGIN lines", kHead + "BEGIN:VTODO\r\n" + Repeated("BEGIN:X\r\n", 1'000'000),
                      TodoFault::Unreadable},
        MalformedCase{"no UID", Calendar({"SUMMARY:Nameless"}), TodoFault::NoUid},
        MalformedCase{"an empty UID, which libical cannot read", Calendar({"UID:"}), TodoFault::UnreadableProperty},
        MalformedCase{"a UID of another client's", Calendar({"UID:4f1c-22@other.example"}), TodoFault::NotAnIdentifier},
        MalformedCase{"a lower-case UID", Calendar({"UID:a1b2c3d4e5f60718293a4b5c6d7e8f90"}), TodoFault::NotAnIdentifier},
        MalformedCase{"catching up neither TRUE nor FALSE",
                      Calendar({Uid(), "RRULE:FREQ=DAILY", "X-FENNQUILL-CATCH-UP:sometimes"}), TodoFault::OutOfRange},
        MalformedCase{"a start that is no date", Calendar({Uid(), "DTSTART:next tuesday"}),
                      TodoFault::UnreadableProperty},
        // libical takes an X- name in upper case only.
        MalformedCase{"a property of Fennquill's in lower case", Calendar({Uid(), "x-fennquill-file:/lost/file"}),
                      TodoFault::UnreadableProperty},
        MalformedCase{"a priority past 9", Calendar({Uid(), "PRIORITY:12"}), TodoFault::OutOfRange},
        MalformedCase{"a percentage past 100", Calendar({Uid(), "PERCENT-COMPLETE:250"}), TodoFault::OutOfRange},
        MalformedCase{"a negative percentage", Calendar({Uid(), "PERCENT-COMPLETE:-20"}), TodoFault::OutOfRange},
        MalformedCase{"a percentage past 100 of a completed to-do",
                      Calendar({Uid(), "STATUS:COMPLETED", "PERCENT-COMPLETE:101"}), TodoFault::OutOfRange},
        MalformedCase{"a UID holding a control character", Calendar({"UID:one\\ntwo\x7f"}), TodoFault::OutOfRange}));

// The DESCRIPTION alone is kLargestTodo bytes. With the UID and the calendar's lines, the whole
// text is larger still, and it is refused as TooLarge.
TEST(Malformed, ATextPastTheLimitIsNotRead) {
    const std::string text = Calendar({Uid(), "DESCRIPTION:" + std::string(kLargestTodo, 'x')});
    const TodoResult<TSFTask> task = ReadTodo(text, kProjectId);
    ASSERT_FALSE(task.Ok());
    EXPECT_EQ(task.Error().fault, TodoFault::TooLarge) << task.Error().message;
}

// A recurrence rule the task has no field for survives a rename. The line end on each side makes
// the find match it as a whole line, byte for byte.
TEST(Malformed, ARecurrenceRuleLibicalKnowsIsKept) {
    const std::string text = Calendar({Uid(), "RRULE:FREQ=WEEKLY;COUNT=3", "SUMMARY:Weekly"});
    TSFTask task = ReadBack(text);
    EXPECT_EQ(task.TaskName, "Weekly");
    task.TaskName = "Still weekly";
    const TodoResult<std::string> written = UpdatedTodoText(text, task, kProjectId, kNow);
    // The ASSERT stops the test before Value() is read from a failed result.
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_NE(written.Value().find("\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"), std::string::npos);
}

}  // namespace
}  // namespace fq::sync::test
