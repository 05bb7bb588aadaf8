// A calendar's text split into its content lines, and its to-do found among
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentLines.h"

namespace fq::sync::test {
namespace {

// The raw text of each split line, so joined together they give the input back unchanged.
std::vector<std::string> Raws(std::string_view text) {
    std::vector<std::string> raws;
    for (const ContentLine& line : SplitContentLines(text)) raws.emplace_back(line.raw);
    return raws;
}

// Names only, to check how a line's name is read.
std::vector<std::string> Names(std::string_view text) {
    std::vector<std::string> names;
    for (const ContentLine& line : SplitContentLines(text)) names.push_back(line.name);
    return names;
}

// "B:2\n\r\n" gives "B:2\n" and a blank "\r\n" line; the C line keeps its continuations starting
// with a space and a tab; a last line with no end and a text with no line at all are kept as they
// are.
TEST(ContentLines, TogetherAreTheWholeText) {
    EXPECT_EQ(Raws("A:1\r\nB:2\n\r\nC;X=y:folded\r\n  twice\r\n\tthrice\nD:last"),
              (std::vector<std::string>{"A:1\r\n", "B:2\n", "\r\n", "C;X=y:folded\r\n  twice\r\n\tthrice\n", "D:last"}));
    EXPECT_EQ(Raws(""), std::vector<std::string>{});
    EXPECT_EQ(Raws("ONLY:one, no end"), std::vector<std::string>{"ONLY:one, no end"});
}

// Names come in upper case and are read across a fold, "DESC" plus "RIPTION"; a line opening with
// ':' and a blank line have the empty name. A name of 1000 letters is cut to kLongestName.
TEST(ContentLines, AreNamedInUpperCaseAcrossFolds) {
    EXPECT_EQ(Names("summary:a\r\nDESC\r\n RIPTION;LANGUAGE=de:b\r\nX-Own-Thing:c\r\n:no name\r\n\r\n"),
              (std::vector<std::string>{"SUMMARY", "DESCRIPTION", "X-OWN-THING", "", ""}));
    EXPECT_EQ(Names(std::string(1000, 'N') + ":long")[0], std::string(kLongestName, 'N'));
}

// Each line end followed by a space or tab is dropped together with that one character, as is the
// final line end; a carriage return inside the value stays.
TEST(ContentLines, UnfoldedLeavesOutFoldsAndTheLineEnd) {
    EXPECT_EQ(Unfolded("C;X=y:folded\r\n  twice\r\n\tthrice\n"), "C;X=y:folded twicethrice");
    EXPECT_EQ(Unfolded("A:with\rcarriage return\r\n"), "A:with\rcarriage return");
}

// BEGIN is found in lower case and END with a trailing space; propertiesEnd is the first alarm
// line, 6, and properties holds the to-do's own lines outside the alarm, 5 and 9, with the time
// zone's lines left out.
TEST(TodoLines, AreTheTodosOwnPropertiesAndWhereTheyEnd) {
    const std::vector<ContentLine> lines = SplitContentLines(
        "BEGIN:VCALENDAR\r\n"           // 0
        "BEGIN:VTIMEZONE\r\nTZID:X\r\nEND:VTIMEZONE\r\n"  // 1..3
        "begin:vtodo\r\n"               // 4
        "UID:1\r\n"                     // 5
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nEND:VALARM\r\n"  // 6..8
        "SUMMARY:after the alarm\r\n"   // 9
        "END:VTODO \r\n"                // 10
        "END:VCALENDAR\r\n");           // 11
    const std::optional<TodoLines> todo = FindTodoLines(lines);
    ASSERT_TRUE(todo);
    EXPECT_EQ(todo->begin, 4u);
    EXPECT_EQ(todo->end, 10u);
    EXPECT_EQ(todo->propertiesEnd, 6u);
    EXPECT_EQ(todo->properties, (std::vector<std::size_t>{5, 9}));
}

// With no alarm, propertiesEnd falls on the END:VTODO line itself, 3.
TEST(TodoLines, WithoutAlarmEndAtTheirEnd) {
    const std::optional<TodoLines> todo =
        FindTodoLines(SplitContentLines("BEGIN:VCALENDAR\nBEGIN:VTODO\nUID:1\nEND:VTODO\nEND:VCALENDAR\n"));
    ASSERT_TRUE(todo);
    EXPECT_EQ(todo->propertiesEnd, 3u);
    EXPECT_EQ(todo->end, 3u);
}

// The short lines must come through untouched, each physical line may be at most two bytes longer
// than kLongestPhysicalLine, and unfolding the folded text must give what unfolding the original
// gives.
TEST(FoldedForLibical, FoldsOnlyLongLinesAndUnfoldsToTheText) {
    const std::string longLine = "DESCRIPTION:" + std::string(3 * kLongestPhysicalLine, 'x') + "\r\n";
    const std::string longLfLine = "X-A:" + std::string(kLongestPhysicalLine + 1, 'y') + "\n";
    const std::string text = "BEGIN:VCALENDAR\r\nSHORT:kept as it is\r\n" + longLine + longLfLine + "END:VCALENDAR";
    const std::string folded = FoldedForLibical(text);
    EXPECT_EQ(folded.rfind("BEGIN:VCALENDAR\r\nSHORT:kept as it is\r\nDESCRIPTION:", 0), 0u);
    std::string rejoined;
    for (const ContentLine& line : SplitContentLines(folded)) {
        rejoined += Unfolded(line.raw);
        // Splits the raw line at each '\n'; end is capped at the line's size for its last piece,
        // which has no '\n'.
        for (std::size_t start = 0, end; start < line.raw.size(); start = end + 1) {
            end = std::min(line.raw.find('\n', start), line.raw.size());
            EXPECT_LE(end - start, kLongestPhysicalLine + 2) << line.name;
        }
    }
    std::string expected;
    for (const ContentLine& line : SplitContentLines(text)) expected += Unfolded(line.raw);
    EXPECT_EQ(rejoined, expected);
}

// A carriage return stays with what follows it: a CRLF is never split.
TEST(FoldedForLibical, NeverSplitsALineEnd) {
    // Lengths from two under to two over the limit move the fold point onto each byte around the
    // CR LF and the lone CR.
    for (std::size_t length = kLongestPhysicalLine - 2; length <= kLongestPhysicalLine + 2; ++length) {
        const std::string text = "A:" + std::string(length - 2, 'z') + "\r\nB:" + std::string(length, 'w') + "\rv";
        const std::string folded = FoldedForLibical(text);
        // No fold may fall between a CR and its LF, and the lone CR must stay next to the 'v'
        // after it.
        EXPECT_EQ(folded.find("\r\r"), std::string::npos) << length;
        EXPECT_EQ(folded.find("\r\n \n"), std::string::npos) << length;
        EXPECT_EQ(folded.find("\r\n \r"), std::string::npos) << length;
        EXPECT_NE(folded.find("\rv"), std::string::npos) << length;
    }
}

}  // namespace
}  // namespace fq::sync::test
