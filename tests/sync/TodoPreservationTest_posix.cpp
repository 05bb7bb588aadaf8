// Whatever Fennquill does not know of a to-do survives its edits, every line
// of it byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DateTime.h"
#include "IcalOwnership.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TodoReading.h"
#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

// Lines of other clients', each with its line end and folds as they came:
// what libical would write otherwise is said beside it.
const Lines kForeignLines = {
    // libical would make the name upper case.
    "location:Office 3\r\n",
    // libical would write one CATEGORIES per category.
    "CATEGORIES:Work,Home,Later\r\n",
    // libical would leave out the unknown parameter and write "language".
    "COMMENT;language=de;UNKNOWN-PARAM=kept:Ein Kommentar\\, zwei Teile\r\n",
    // libical would fold at another place.
    "X-OTHER-CLIENT-NOTE;X-Param=\"with;semicolon\":A long note of another client that goes on past\r\n"
    " \t the folding width of seventy-five octets\r\n",
    // libical would write the X- value's escaped comma unescaped.
    "X-OTHER-CLIENT-COLOR:raw\\, escaped\\; value\r\n",
    // libical would leave out a property it does not know.
    "UNKNOWN-IANA-PROPERTY:some value\r\n",
    "RELATED-TO;RELTYPE=SIBLING:11111111111111111111111111111111\r\n",
    "SEQUENCE:4\r\n",
    "CLASS:PRIVATE\r\n",
    "URL:https://example.org/tasks/7\r\n",
};

// The to-do's VALARM, which libical would move after every property.
const std::string kAlarm =
    "BEGIN:VALARM\r\n"
    "ACTION:DISPLAY\r\n"
    "TRIGGER;RELATED=END:-PT15M\r\n"
    "DESCRIPTION:Reminder\r\n"
    "X-ALARM-THING:1\r\n"
    "END:VALARM\r\n";

// Fennquill's own properties as another client wrote them: they stay as
// they are as long as their value does.
const Lines kOwnForeignLines = {
    "UID:A1B2C3D4E5F60718293A4B5C6D7E8F90\r\n",
    "SUMMARY;LANGUAGE=en;X-CLIENT=1:Write the report\r\n",
    "DESCRIPTION:Two\\nlines\r\n",
    "PRIORITY:2\r\n",
    "STATUS:IN-PROCESS\r\n",
    "PERCENT-COMPLETE:33\r\n",
    "DTSTART;TZID=Europe/Berlin:20260302T093000\r\n",
    "DUE;VALUE=DATE:20260306\r\n",
    "RELATED-TO:FEDCBA9876543210FEDCBA9876543210\r\n",
    "X-FENNQUILL-FILE:/home/user/a\\,b\r\n",
};

std::string ForeignTodo() {
    std::string text =
        "BEGIN:VCALENDAR\r\nPRODID:-//Other//Client 7.1//EN\r\nVERSION:2.0\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VTODO\r\n"
        // Written afresh with every edit.
        "dtstamp:20250102T030405Z\r\n";
    for (std::size_t i = 0; i < kForeignLines.size(); ++i) {
        text += kForeignLines[i];
        if (i < kOwnForeignLines.size()) text += kOwnForeignLines[i];
    }
    return text + kAlarm + "END:VTODO\r\nEND:VCALENDAR\r\n";
}

// Each of the lines stands in the text once, in the order given.
void ExpectLinesInOrder(const std::string& text, const Lines& lines) {
    std::size_t after = 0;
    for (const std::string& line : lines) {
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << "lost: " << line << "\nin:\n" << text;
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "twice: " << line;
        EXPECT_GE(at, after) << "moved: " << line;
        after = at + line.size();
    }
}

// The text with every fold taken out: libical folds the lines it writes.
std::string WithoutFolds(const std::string& text) {
    std::string unfolded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0 && i + 2 < text.size() && (text[i + 2] == ' ' || text[i + 2] == '\t')) {
            i += 2;
            continue;
        }
        unfolded += text[i];
    }
    return unfolded;
}

struct EditCase {
    const char* name;
    std::function<void(TSFTask&)> edit;
    // The own lines the edit replaces; every other one stays.
    Lines replaced;
    // What the edited to-do says instead.
    Lines written;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class Preservation : public testing::TestWithParam<EditCase> {
protected:
    // The to-do's start is in Berlin's zone: the plan's, too.
    void SetUp() override {
        zone_.emplace("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override {
        zone_.reset();
        tzset();
    }

private:
    std::optional<fq::test::ScopedEnvironmentVariable> zone_;
};

TEST_P(Preservation, KeepsEveryLineTheEditDoesNotTouch) {
    const std::string existing = ForeignTodo();
    TSFTask task = ReadBack(existing);
    GetParam().edit(task);
    const TodoResult<std::string> edited = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(edited.Ok()) << Described(edited);
    const std::string& text = edited.Value();

    ExpectLinesInOrder(text, kForeignLines);
    EXPECT_NE(text.find(kAlarm + "END:VTODO\r\nEND:VCALENDAR\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\nPRODID:-//Other//Client 7.1//EN\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\n", 0),
              0u);
    Lines kept;
    for (const std::string& line : kOwnForeignLines) {
        const bool replaced = std::find(GetParam().replaced.begin(), GetParam().replaced.end(), line) !=
                              GetParam().replaced.end();
        if (replaced) EXPECT_EQ(text.find(line), std::string::npos) << "still there: " << line;
        else kept.push_back(line);
    }
    ExpectLinesInOrder(text, kept);
    const std::string unfolded = WithoutFolds(text);
    for (const std::string& line : GetParam().written)
        EXPECT_NE(unfolded.find(line), std::string::npos) << line << "\n" << text;
    ExpectSameTask(ReadBack(text), task);
}

// The text an edit leaves is written afresh with the edit's stamps.
TEST_P(Preservation, StampsTheEdit) {
    const std::string existing = ForeignTodo();
    TSFTask task = ReadBack(existing);
    GetParam().edit(task);
    const TodoResult<std::string> edited = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(edited.Ok()) << Described(edited);
    EXPECT_EQ(LinesNamed(edited.Value(), "DTSTAMP"), Lines{std::string("DTSTAMP:") + kNowText});
    EXPECT_EQ(LinesNamed(edited.Value(), "LAST-MODIFIED"), Lines{std::string("LAST-MODIFIED:") + kNowText});
}

INSTANTIATE_TEST_SUITE_P(
    Edits, Preservation,
    testing::Values(
        EditCase{"the name", [](TSFTask& task) { task.TaskName = "Renamed, again"; },
                 {"SUMMARY;LANGUAGE=en;X-CLIENT=1:Write the report\r\n"},
                 {"\r\nSUMMARY:Renamed\\, again\r\n"}},
        EditCase{"the description", [](TSFTask& task) { task.Description = "Three\nlines\nnow"; },
                 {"DESCRIPTION:Two\\nlines\r\n"},
                 {"\r\nDESCRIPTION:Three\\nlines\\nnow\r\n"}},
        EditCase{"the priority", [](TSFTask& task) { task.Priority = 1; }, {"PRIORITY:2\r\n"}, {"\r\nPRIORITY:9\r\n"}},
        EditCase{"the progress", [](TSFTask& task) { task.Progress = 10; },
                 {"STATUS:IN-PROCESS\r\n", "PERCENT-COMPLETE:33\r\n"},
                 {"\r\nPERCENT-COMPLETE:100\r\nSTATUS:COMPLETED\r\nCOMPLETED:20260101T000000Z\r\n"}},
        EditCase{"the start", [](TSFTask& task) { task.StartDate = EncodeDateTime({2026, 3, 3, 8, 0, 0}); },
                 {"DTSTART;TZID=Europe/Berlin:20260302T093000\r\n"},
                 {"\r\nDTSTART:20260303T080000\r\n"}},
        EditCase{"the end, taken away", [](TSFTask& task) { task.EndDate = 0; }, {"DUE;VALUE=DATE:20260306\r\n"}, {}},
        EditCase{"the parent, taken away", [](TSFTask& task) { task.ParentID = kProjectId; },
                 {"RELATED-TO:FEDCBA9876543210FEDCBA9876543210\r\n"},
                 {}},
        EditCase{"the files", [](TSFTask& task) { task.Files.push_back("/home/user/new;file"); },
                 {"X-FENNQUILL-FILE:/home/user/a\\,b\r\n"},
                 {"\r\nX-FENNQUILL-FILE:/home/user/a%2cb\r\nX-FENNQUILL-FILE:/home/user/new%3bfile\r\n"}},
        EditCase{"a folder, added where the properties end",
                 [](TSFTask& task) {
                     TSFFolder& folder = task.Folders.Add();
                     folder.ID = kFolderId;
                     folder.Name = "New";
                     folder.Path = "/new";
                 },
                 {"X-FENNQUILL-FILE:/home/user/a\\,b\r\n"},
                 {"X-FENNQUILL-FOLDER;X-FENNQUILL-ID=00112233445566778899AABBCCDDEEFF;X-FENNQUILL-NAME=New:/new\r\n"
                  "X-FENNQUILL-FILE:/home/user/a%2cb\r\n"}}));

TEST(Preservation, NothingChangedGivesTheTextBackAsItWas) {
    const fq::test::ScopedEnvironmentVariable zone("TZ", "Europe/Berlin");
    tzset();
    const std::string existing = ForeignTodo();
    const TodoResult<std::string> written = UpdatedTodoText(existing, ReadBack(existing), kProjectId, kNow);
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_EQ(written.Value(), existing);
    tzset();
}

TEST(Preservation, ANewPropertyGoesBeforeTheAlarm) {
    const std::string existing = Calendar({std::string("UID:") + kTaskId, kAlarm.substr(0, kAlarm.size() - 2)});
    TSFTask task = ReadBack(existing);
    task.TaskName = "Named";
    const TodoResult<std::string> written = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_LT(written.Value().find("SUMMARY:Named\r\n"), written.Value().find("BEGIN:VALARM"));
    EXPECT_NE(written.Value().find(kAlarm + "END:VTODO\r\n"), std::string::npos) << written.Value();
}

TEST(Preservation, LinesEndedByLineFeedsAloneStayAsTheyAre) {
    const std::string existing = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Other//EN\nBEGIN:VTODO\nUID:" +
                                 std::string(kTaskId) + "\nCATEGORIES:a,b\nSUMMARY:Old\nX-LONG:first\n  part\n" +
                                 "END:VTODO\nEND:VCALENDAR\n";
    TSFTask task = ReadBack(existing);
    task.TaskName = "New";
    const TodoResult<std::string> written = UpdatedTodoText(existing, task, kProjectId, kNow);
    ASSERT_TRUE(written.Ok()) << Described(written);
    ExpectLinesInOrder(written.Value(), {"BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Other//EN\nBEGIN:VTODO\n",
                                         "CATEGORIES:a,b\nSUMMARY:New\r\n", "X-LONG:first\n  part\n"});
    EXPECT_EQ(ReadBack(written.Value()).TaskName, "New");
}

// libical takes the name of such a line as SUMMARY: so must the edit.
TEST(Preservation, ANameWithBlanksBeforeItsColonIsThePropertyLibicalReads) {
    for (const char* line : {"SUMMARY   :Old", "SUMMARY\t;LANGUAGE=en:Old"}) {
        const std::string existing = Calendar({std::string("UID:") + kTaskId, line});
        TSFTask task = ReadBack(existing);
        EXPECT_EQ(task.TaskName, "Old") << line;
        task.TaskName = "New";
        const TodoResult<std::string> written = UpdatedTodoText(existing, task, kProjectId, kNow);
        ASSERT_TRUE(written.Ok()) << Described(written);
        EXPECT_EQ(LinesNamed(written.Value(), "SUMMARY"), Lines{"SUMMARY:New"}) << written.Value();
        EXPECT_EQ(ReadBack(written.Value()).TaskName, "New");
    }
}

// Why the lines are edited one by one: libical writing the to-do back would
// change every one of these.
TEST(Preservation, LibicalAloneWouldRewriteForeignLines) {
    const std::string existing = ForeignTodo();
    const OwnedComponent calendar(icalparser_parse_string(existing.c_str()));
    ASSERT_TRUE(calendar);
    const std::string rewritten = TakeIcalText(icalcomponent_as_ical_string_r(calendar.get()));
    for (const char* line : {"location:Office 3\r\n", "CATEGORIES:Work,Home,Later\r\n",
                             "COMMENT;language=de;UNKNOWN-PARAM=kept:Ein Kommentar\\, zwei Teile\r\n",
                             "X-OTHER-CLIENT-COLOR:raw\\, escaped\\; value\r\n", "UNKNOWN-IANA-PROPERTY:some value\r\n"})
        EXPECT_EQ(rewritten.find(line), std::string::npos) << line;
    EXPECT_LT(rewritten.find("X-FENNQUILL-FILE"), rewritten.find("BEGIN:VALARM"));
}

}  // namespace
}  // namespace fq::sync::test
