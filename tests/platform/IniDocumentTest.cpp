// What an ini document says of its sections, and how the lines it adds end,
// asked of it directly.
#include <gtest/gtest.h>

#include <string>

#include "inidocument.h"

namespace {

struct SectionCase {
    const char* name;
    const char* text;
    bool empty;  // whether section "A" is empty
};

// Lets gtest print a row by its name rather than by its bytes.
void PrintTo(const SectionCase& sectionCase, std::ostream* out) { *out << sectionCase.name; }

class EmptySection : public testing::TestWithParam<SectionCase> {};

TEST_P(EmptySection, HoldsNothingButBlankLines) {
    const platform::IniDocument document = platform::IniDocument::FromBytes(GetParam().text);
    // Per the table, only a header followed by lines of blanks, or by nothing, is empty. Its name
    // matches as "[ a ]" does too. Any comment, line without "=" or key, even one with an empty
    // value, makes it not empty. A missing section, or an empty text, is not empty.
    EXPECT_EQ(document.SectionIsEmpty("A"), GetParam().empty);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EmptySection,
    testing::Values(SectionCase{"HeaderAlone", "[A]", true}, SectionCase{"BlankLines", "[A]\n\n \t\n[B]\nb=1\n", true},
                    SectionCase{"OtherSpelling", "[ a ]\r\n\r\n", true}, SectionCase{"AKey", "[A]\nk=v\n", false},
                    SectionCase{"ASemicolonComment", "[A]\n; note\n", false},
                    SectionCase{"AHashComment", "[A]\n# note\n", false},
                    SectionCase{"ALineWithoutEquals", "[A]\nflag\n", false},
                    SectionCase{"AKeyAfterBlankLines", "[A]\n\n\nk=\n[B]\n", false},
                    SectionCase{"NoSuchSection", "[B]\n", false}, SectionCase{"NothingAtAll", "", false}),
    [](const testing::TestParamInfo<SectionCase>& param) { return std::string(param.param.name); });

struct LineEndCase {
    const char* name;
    const char* before;
    platform::LineEnd newLines;
    const char* after;  // after writing k=v into section S
};

void PrintTo(const LineEndCase& lineEndCase, std::ostream* out) { *out << lineEndCase.name; }

class AddedLine : public testing::TestWithParam<LineEndCase> {};

TEST_P(AddedLine, EndsAsTheFilesLinesOrElseAsTheDocumentWasTold) {
    // The second argument gives the end for new lines only when the text has no line end of its
    // own.
    platform::IniDocument document = platform::IniDocument::FromBytes(GetParam().before, GetParam().newLines);
    document.SetValue("S", "k", "v");
    EXPECT_EQ(document.Text(), GetParam().after);
}

using platform::LineEnd;

// The file's own line end wins over newLines, so CrLfFileToldLf stays CR LF. "[A]" has no end, so
// the told end is used. An unfinished last line gets the file's end before the new section.
INSTANTIATE_TEST_SUITE_P(
    Table, AddedLine,
    testing::Values(LineEndCase{"NewFileCrLf", "", LineEnd::CrLf, "[S]\r\nk=v\r\n"},
                    LineEndCase{"NewFileLf", "", LineEnd::Lf, "[S]\nk=v\n"},
                    LineEndCase{"OneLineWithoutAnEndLf", "[A]", LineEnd::Lf, "[A]\n[S]\nk=v\n"},
                    LineEndCase{"CrLfFileToldLf", "[S]\r\na=1\r\n", LineEnd::Lf, "[S]\r\na=1\r\nk=v\r\n"},
                    LineEndCase{"LfFileToldCrLf", "[S]\na=1\n", LineEnd::CrLf, "[S]\na=1\nk=v\n"},
                    LineEndCase{"CrLfFileWithoutALastEndToldLf", "[A]\r\na=1", LineEnd::Lf,
                                "[A]\r\na=1\r\n[S]\r\nk=v\r\n"}),
    [](const testing::TestParamInfo<LineEndCase>& param) { return std::string(param.param.name); });

}  // namespace
