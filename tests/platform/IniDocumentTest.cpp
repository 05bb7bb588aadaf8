// What an ini document says of its sections, asked of it directly.
#include <gtest/gtest.h>

#include <string>

#include "inidocument.h"

namespace {

struct SectionCase {
    const char* name;
    const char* text;
    bool empty;  // whether section "A" is empty
};

void PrintTo(const SectionCase& sectionCase, std::ostream* out) { *out << sectionCase.name; }

class EmptySection : public testing::TestWithParam<SectionCase> {};

TEST_P(EmptySection, HoldsNothingButBlankLines) {
    const platform::IniDocument document = platform::IniDocument::FromBytes(GetParam().text);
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

}  // namespace
