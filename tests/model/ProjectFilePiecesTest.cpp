// A large project file is parsed a piece at a time: where the pieces are
// cut, which files are parsed whole instead, and that reading in pieces
// gives the plan, or the error, that parsing the whole file gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ProjectFilePieces.h"
#include "ProjectFileReading.h"
#include "TempFolder.h"
#include "uProject.h"

namespace fq {
namespace {

using test::TempFolder;

// The pieces' texts, cut after every child of the document element.
std::optional<std::vector<std::string>> PieceTexts(const std::string& text) {
    const std::optional<ProjectFilePieces> pieces = CutIntoPieces(text, 1);
    if (!pieces) return std::nullopt;
    std::vector<std::string> texts;
    std::size_t start = pieces->contentStart;
    for (const std::size_t end : pieces->pieceEnds) {
        texts.push_back(text.substr(start, end - start));
        start = end;
    }
    EXPECT_EQ(text.substr(pieces->contentEnd, 2), "</");
    return texts;
}

struct CutCase {
    const char* name;
    std::string text;
    std::optional<std::vector<std::string>> pieces;  // nothing: parsed whole
};

void PrintTo(const CutCase& cut, std::ostream* out) { *out << cut.name; }

class Cutting : public testing::TestWithParam<CutCase> {};

TEST_P(Cutting, CutsBetweenChildrenOrGivesUp) { EXPECT_EQ(PieceTexts(GetParam().text), GetParam().pieces); }

using Pieces = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, Cutting,
    testing::Values(
        CutCase{"Projects", "<Projects><Project ID=\"1\"/>\n <Project ID=\"2\"></Project></Projects>",
                Pieces{"<Project ID=\"1\"/>", "\n <Project ID=\"2\"></Project>"}},
        CutCase{"OnlyBetweenChildrenOfTheElement",
                "<P><Project><Tasks><Task/><Task></Task></Tasks></Project><Project/></P>",
                Pieces{"<Project><Tasks><Task/><Task></Task></Tasks></Project>", "<Project/>"}},
        CutCase{"MarkupInValuesCommentsCdataAndInstructions",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- <P> --><P a='>'>"
                "<Project b=\"/>'\" c='\"'/><!-- </P> --><![CDATA[</P>]]><?pi </P>?><Project/></P>",
                Pieces{"<Project b=\"/>'\" c='\"'/>", "<!-- </P> --><![CDATA[</P>]]><?pi </P>?><Project/>"}},
        CutCase{"WhatFollowsTheLastChildIsTheLastPiece", "\xEF\xBB\xBF<P><Project/><!-- end --> </P>\n",
                Pieces{"<Project/>", "<!-- end --> "}},
        CutCase{"NoChildren", "<P> </P>", Pieces{" "}},
        CutCase{"EmptyElement", "<P/>", std::nullopt},
        CutCase{"DocumentType", "<!DOCTYPE P><P><Project/></P>", std::nullopt},
        CutCase{"OtherEncoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><P><Project/></P>", std::nullopt},
        CutCase{"Utf16", std::string("\xFF\xFE<\0P\0>\0<\0/\0P\0>\0", 14), std::nullopt},
        CutCase{"NulByte", std::string("<P><Project/>\0</P>", 18), std::nullopt},
        CutCase{"UnterminatedComment", "<P><Project/><!-- </P>", std::nullopt},
        CutCase{"UnterminatedValue", "<P><Project a=\"/></P>", std::nullopt},
        CutCase{"LessThanInText", "<P>a < b</P>", std::nullopt},
        CutCase{"Unclosed", "<P><Project>", std::nullopt},
        CutCase{"NoElement", "<!-- nothing -->", std::nullopt},
        CutCase{"TextBeforeTheElement", "ab><P><Project/></P></ab>", std::nullopt}),
    [](const testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

TEST(Cutting, APieceHoldsAtLeastThePieceSize) {
    const std::string text = "<P><A/><B/><C/><D/></P>";
    const std::optional<ProjectFilePieces> pieces = CutIntoPieces(text, 8);
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->pieceEnds, (std::vector<std::size_t>{text.find("<C/>"), text.find("</P>")}));
}

// The guess made on the whole file at once.
std::optional<ProjectFilePieces> GuessPieces(std::string_view text, std::size_t pieceSize, std::string_view cutAfter) {
    PieceGuess guess(pieceSize, cutAfter);
    ProjectFilePieces pieces;
    if (!guess.Finish(text, pieces.pieceEnds)) return std::nullopt;
    pieces.contentStart = guess.ContentStart();
    pieces.contentEnd = guess.ContentEnd();
    return pieces;
}

TEST(Guessing, CutsAfterTheFirstEndTagPastThePieceSizeAndEndsAtTheElementsLastEndTag) {
    const std::string text = "<P a='1'><Project/><Project></Project>\xEF\xBB\xBF<Project></Project><X></X></P><!-- </P -->";
    const std::optional<ProjectFilePieces> pieces = GuessPieces(text, 1, "</Project>");
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->contentStart, text.find("<Project/>"));
    // A guess: here the end tag in the comment, which a parse then refuses.
    EXPECT_EQ(pieces->contentEnd, text.rfind("</P -->"));
    // Not before the byte-order mark, which a parse would skip at a piece's start.
    const std::size_t afterMarkedProject = text.find("</Project>", text.find("\xEF")) + 10;
    EXPECT_EQ(pieces->pieceEnds, (std::vector<std::size_t>{afterMarkedProject, pieces->contentEnd}));

    const std::optional<ProjectFilePieces> large = GuessPieces(text, text.size(), "</Project>");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->pieceEnds, (std::vector<std::size_t>{large->contentEnd}));
}

TEST(Guessing, GivesUpWhereTheScanGivesUpOnTheStartAndOnALessThanBeforeTheEnd) {
    for (const std::string& text : {std::string("<P/>"), std::string("<!DOCTYPE P><P><Project/></P>"),
                                   std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><P></P>"),
                                   std::string("<P><Project/>\0</P>", 18), std::string("<P><Project>"),
                                   std::string("<!-- nothing -->"), std::string("<P><Project/><</P>")})
        EXPECT_FALSE(GuessPieces(text, 1, "</Project>")) << text;
}

// Guessed while the file comes in a byte at a time, the pieces are those of
// the guess on the whole file: no cut is made before what follows it is seen.
TEST(Guessing, WhileReadingCutsWhereTheWholeGuessCuts) {
    for (const std::string& text :
         {std::string("<P><Project></Project>\xEF\xBB\xBF<Project></Project><Project></Project></P>"),
          std::string("<P>\xEF\xBB\xBF<Project></Project><Project></Project></P>"),
          std::string("<?xml version=\"1.0\"?><!-- c --><P a='>'><Project/><Project></Project>x<Project></Project></P> "),
          std::string("<P><Project></Project></Project></P>")}) {
        const std::optional<ProjectFilePieces> whole = GuessPieces(text, 1, "</Project>");
        PieceGuess guess(1, "</Project>");
        std::vector<std::size_t> ends;
        bool fits = true;
        for (std::size_t read = 1; read < text.size() && fits; ++read) fits = guess.Read(std::string_view(text).substr(0, read), ends);
        fits = fits && guess.Finish(text, ends);
        ASSERT_EQ(fits, whole.has_value()) << text;
        if (fits) {
            EXPECT_EQ(ends, whole->pieceEnds) << text;
        }
    }
}

// The text as a file read a few bytes at a time, progress told after each
// step, as the platform's reading does: what the reader consumed makes room
// for what follows. Counted in readings.
platform::FileBytes ReadInSteps(const std::string& text, const platform::ReadProgress& progress, int* readings) {
    constexpr std::size_t kStep = 3;
    if (readings != nullptr) ++*readings;
    platform::FileBytes bytes;
    for (;;) {
        const std::size_t room = bytes.MakeRoom(text.size(), text.size() + 1);
        const std::size_t step = std::min({kStep, room, text.size() - bytes.End()});
        if (step == 0) return bytes;
        std::copy_n(text.data() + bytes.End(), step, bytes.data.get() + bytes.size);
        bytes.size += step;
        if (progress) progress(bytes);
    }
}

// What reading the file gives: the plan as saved and the notes on what it
// made up, with the identifiers and dates it made up for comments and texts
// among the projects left out, or the error.
std::string ReadingOf(const TempFolder& folder, const std::string& text, std::size_t pieceSize,
                      PieceCut cut = PieceCut::Scanned, int* readings = nullptr) {
    const std::string file = folder.WriteFile("Fennquill.xml", text);
    TSFProjectManager plan;
    ProjectFileNotes notes;
    try {
        ReadProjectFile([&](const platform::ReadProgress& progress) { return ReadInSteps(text, progress, readings); }, file,
                        plan.Projects, notes, pieceSize, cut);
    } catch (const ProjectFileError& error) {
        return "error: " + std::string(error.what()) + " after " + std::to_string(plan.Projects.Count()) + " projects";
    }
    plan.FileName = folder / "saved.xml";
    plan.Save();
    // The fixtures' dates are midnights, written without a time; a date
    // with one is the time of reading, given to what is not a project.
    std::string saved = folder.ReadFile("saved.xml");
    for (const std::string& note : notes.datesReset) saved += "\nnote: " + note;
    return std::regex_replace(std::regex_replace(saved, std::regex("ID=\"[0-9A-F]{32}\""), "ID=\"new\""),
                              std::regex("Date=\"[^\" ]* [^\"]*\""), "Date=\"now\"");
}

const std::string kTask = "<Task ID=\"T1\" TaskName=\"t\" Priority=\"3\" Progress=\"2\" StartDate=\"2026-01-01T00:00:00\" "
                          "EndDate=\"2026-02-01T00:00:00\" ParentID=\"P1\"><Folders/><Files/></Task>";

std::string Project(const std::string& id, const std::string& priority = "3") {
    return "\n  <Project ID=\"" + id + "\" ProjectName=\"p " + id + "\" Priority=\"" + priority +
           "\" StartDate=\"2026-01-01T00:00:00\" EndDate=\"2026-02-01T00:00:00\"><Tasks>" + kTask + "</Tasks></Project>";
}

struct ReadCase {
    const char* name;
    std::string text;
};

void PrintTo(const ReadCase& read, std::ostream* out) { *out << read.name; }

class ReadingInPieces : public testing::TestWithParam<ReadCase> {};

// The file's own size as the piece size: a file that fits in one piece,
// which is read on the calling thread.
TEST_P(ReadingInPieces, GivesWhatParsingTheWholeGives) {
    TempFolder folder;
    const std::string whole = ReadingOf(folder, GetParam().text, 0);
    for (const PieceCut cut : {PieceCut::Scanned, PieceCut::Guessed, PieceCut::GuessedAllBuiltAside}) {
        EXPECT_EQ(ReadingOf(folder, GetParam().text, 1, cut), whole);
        EXPECT_EQ(ReadingOf(folder, GetParam().text, 200, cut), whole);
        EXPECT_EQ(ReadingOf(folder, GetParam().text, GetParam().text.size(), cut), whole);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingInPieces,
    testing::Values(
        ReadCase{"Plan", "<Projects>" + Project("P1") + Project("P2") + Project("P3") + "\n</Projects>\n"},
        ReadCase{"CommentsAndTextAmongProjects",
                 "<Projects><!-- c -->" + Project("P1") + "text<?pi x?>" + Project("P2") + "</Projects>"},
        ReadCase{"ParseErrorInALaterProject",
                 "<Projects>" + Project("P1") + Project("P2") + "\n  <Project ID=\"P3\"><Tasks></Task></Project></Projects>"},
        ReadCase{"BadIntegerThenAParseError",
                 "<Projects>" + Project("P1", "x") + Project("P2") + "\n  <Project ID=\"P3\" a=b/></Projects>"},
        ReadCase{"BadIntegerThenAParseErrorInTheNextProject",
                 "<Projects>" + Project("P1", "x") + "\n  <Project ID=\"P2\" a=b/>" + Project("P3") + "</Projects>"},
        ReadCase{"BadIntegerInALaterProject", "<Projects>" + Project("P1") + Project("P2", "high") + Project("P3") + "</Projects>"},
        ReadCase{"ErrorAfterTheElement", "<Projects>" + Project("P1") + "</Projects><Bad"},
        ReadCase{"MismatchedEndOfTheElement", "<Projects>" + Project("P1") + "</Project>"},
        // A parse takes these bytes at its start for a byte-order mark,
        // elsewhere for text: a project of its own.
        ReadCase{"ByteOrderMarkAfterAProject", "<Projects>" + Project("P1") + "\xEF\xBB\xBF" + Project("P2") + "</Projects>"},
        ReadCase{"ByteOrderMarkBeforeTheFirstProject", "<Projects>\xEF\xBB\xBF" + Project("P1") + "</Projects>"},
        // The end of a comment is looked for after its start.
        ReadCase{"CommentWhoseStartLooksLikeItsEnd",
                 "<Projects>" + Project("P1") + "<!-->" + Project("P2") + "<!-- -->" + Project("P3") + "</Projects>"},
        ReadCase{"Utf16MarkAfterAProject", "<Projects>" + Project("P1") + "\xFF\xFE" + Project("P2") + "</Projects>"},
        // Where a guessed cut after "</Project>" does not fall between projects.
        ReadCase{"ProjectEndInAComment", "<Projects>" + Project("P1") + "<!-- </Project> -->" + Project("P2") + "</Projects>"},
        ReadCase{"ProjectEndInCdata", "<Projects>" + Project("P1") + "<![CDATA[</Project>]]>" + Project("P2") + "</Projects>"},
        ReadCase{"ProjectEndInAnInstruction", "<Projects>" + Project("P1") + "<?pi </Project>?>" + Project("P2") + "</Projects>"},
        ReadCase{"ProjectEndInAValue",
                 "<Projects>" + Project("P1") + "<Project Description=\"a </Project> b\"/>" + Project("P2") + "</Projects>"},
        ReadCase{"ProjectInsideAProject",
                 "<Projects><Project ID=\"P1\"><Tasks/><Project ID=\"inner\"></Project></Project>" + Project("P2") +
                     "</Projects>"},
        ReadCase{"DocumentElementNamedProject", "<Project>" + Project("P1") + Project("P2") + "</Project>"},
        ReadCase{"DocumentTypeAmongProjects", "<Projects>" + Project("P1") + "<!DOCTYPE x>" + Project("P2") + "</Projects>"},
        ReadCase{"DocumentElementEndInACommentAfterIt",
                 "<Projects>" + Project("P1") + Project("P2") + "</Projects><!-- </Projects> -->"},
        ReadCase{"DocumentElementEndInTwoCommentsAfterIt",
                 "<Projects>" + Project("P1") + Project("P2") + "</Projects><!-- --><!-- </Projects><!-- -->"},
        // Text before the document element, which a parse passes over,
        // with a quoted stretch that would hide the element from a scan
        // taking the text for a tag (a fuzzer finding).
        ReadCase{"TextBeforeTheDocumentElement",
                 " ProjectID=\"\xA7<Projects><Project Wtar\xEBtEata=\"2027-03114\">15026m03-14\" "
                 "E=ndDate03.2026s></Project>03114\">15031/59:59 PM\"/></Projects>"},
        // A parse of a piece takes a '<' just before its end for the end of
        // its text (a fuzzer finding).
        ReadCase{"LessThanJustBeforeTheElementsEnd", "<Projects>" + Project("P1") + "text<</Projects>"},
        ReadCase{"BadIntegerAfterAByteOrderMark",
                 "<Projects>" + Project("P1") + "\xEF\xBB\xBF" + Project("P2", "high") + "</Projects>"},
        ReadCase{"UnreadableDatesInSeveralProjects",
                 "<Projects>" + Project("P1") + std::regex_replace(Project("P2"), std::regex("2026-02-01"), "someday") +
                     Project("P3") + std::regex_replace(Project("P4"), std::regex("2026-01-01"), "never") + "</Projects>"},
        ReadCase{"RemindersReadableAndNot",
                 "<Projects>" + Project("P1") +
                     std::regex_replace(Project("P2"), std::regex("EndDate=\"2026-02-01T00:00:00\" Parent"),
                                        "EndDate=\"2026-02-01T00:00:00\" Reminder=\"2026-01-31T09:00:00\" Parent") +
                     std::regex_replace(Project("P3"), std::regex(" ParentID"), " Reminder=\"whenever\" ParentID") +
                     "</Projects>"},
        ReadCase{"RepeatingTasks",
                 "<Projects>" + std::regex_replace(Project("P1"), std::regex("ParentID="), "Recurrence=\"FREQ=DAILY;COUNT=3\" ParentID=") +
                     std::regex_replace(Project("P2"), std::regex("ParentID="),
                                        "RecurrenceCatchUp=\"1\" Recurrence=\"not a rule\" ParentID=") +
                     "</Projects>"},
        ReadCase{"ProjectEndWithABlank", "<Projects><Project ID=\"P1\"></Project >" + Project("P2") + "</Projects>"}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

// The guess is what a plan as written is read by: the file is read again
// only when the guess does not fit it after part of it was given back.
TEST(ReadingInPieces, AGuessThatFitsIsReadOnceAndOneThatDoesNotIsReadAgain) {
    TempFolder folder;
    const std::string plan = "<Projects>" + Project("P1") + Project("P2") + Project("P3") + "\n</Projects>\n";
    const std::string planWithAComment = "<Projects>" + Project("P1") + "<!-- </Project> -->" + Project("P2") + "</Projects>";
    const std::string broken = "<Projects>" + Project("P1") + "\n  <Project ID=\"P2\"><Tasks></Task></Project></Projects>";
    const std::string documentType = "<!DOCTYPE Projects><Projects>" + Project("P1") + "</Projects>";
    struct Case {
        const std::string& text;
        int readings;
    };
    for (const PieceCut cut : {PieceCut::Guessed, PieceCut::GuessedAllBuiltAside})
        for (const Case& reading : {Case{plan, 1}, Case{planWithAComment, 2}, Case{broken, 2}, Case{documentType, 1}}) {
            int readings = 0;
            ReadingOf(folder, reading.text, 1, cut, &readings);
            EXPECT_EQ(readings, reading.readings) << reading.text;
        }
}

// Which thread reads the file: the caller's for a file no larger than a
// piece, one of its own, which reads while the plan is built, for a larger
// one and for one whose size cannot be found.
TEST(ReadingInPieces, OnlyAFileLargerThanAPieceIsReadOnAThreadOfItsOwn) {
    TempFolder folder;
    const std::string plan = "<Projects>" + Project("P1") + Project("P2") + "</Projects>";
    const std::string file = folder.WriteFile("Fennquill.xml", plan);
    const std::string unicode = folder.WriteFile("Plän 日本.xml", plan);
    const std::string missing = folder / "missing.xml";
    struct Case {
        const std::string& name;
        std::size_t pieceSize;
        bool readByTheCaller;
    };
    for (const PieceCut cut : {PieceCut::Guessed, PieceCut::GuessedAllBuiltAside})
        for (const Case& reading : {Case{file, plan.size() + 1, true}, Case{file, plan.size(), true},
                                    Case{unicode, plan.size(), true}, Case{file, plan.size() - 1, false},
                                    Case{file, 1, false},
                                    Case{missing, plan.size(), false}}) {
            std::thread::id reader;
            const auto readAndTell = [&](const platform::ReadProgress& progress) {
                reader = std::this_thread::get_id();
                return ReadInSteps(plan, progress, nullptr);
            };
            TSFProjectCollection projects;
            ProjectFileNotes notes;
            ReadProjectFile(readAndTell, reading.name, projects, notes, reading.pieceSize, cut);
            EXPECT_EQ(reader == std::this_thread::get_id(), reading.readByTheCaller) << reading.name << " " << reading.pieceSize;
            EXPECT_EQ(projects.Count(), 2);
        }
}

// A file that cannot be read leaves nothing read, also when part of it was,
// whether it is read on the calling thread (its size fits in a piece) or on
// another.
TEST(ReadingInPieces, AFailedReadLeavesNothingRead) {
    TempFolder folder;
    const std::string plan = "<Projects>" + Project("P1") + Project("P2") + Project("P3") + "\n</Projects>\n";
    const std::string file = folder.WriteFile("Fennquill.xml", plan);
    for (const std::size_t pieceSize : {std::size_t{1}, plan.size()})
        for (const PieceCut cut : {PieceCut::Scanned, PieceCut::Guessed, PieceCut::GuessedAllBuiltAside}) {
            TSFProjectCollection projects;
            ProjectFileNotes notes;
            const auto failLate = [&](const platform::ReadProgress& progress) {
                ReadInSteps(plan.substr(0, plan.size() - 20), progress, nullptr);
                throw platform::FileError("Unable to read \"plan\": gone", "gone");
                return platform::FileBytes{};
            };
            EXPECT_THROW(ReadProjectFile(failLate, file, projects, notes, pieceSize, cut), platform::FileError);
            EXPECT_EQ(projects.Count(), 0);
        }
}

// The cases above must fail where they are meant to: an error names its
// place in the file, and a parse error leaves nothing read.
TEST(ReadingInPieces, ErrorsNameTheirPlaceAndAParseErrorLeavesNothingRead) {
    TempFolder folder;
    const std::string text =
        "<Projects>" + Project("P1") + Project("P2") + "\n  <Project ID=\"P3\"><Tasks></Task></Project></Projects>";
    EXPECT_EQ(ReadingOf(folder, text, 1).substr(0, 7), "error: ");
    EXPECT_NE(ReadingOf(folder, text, 1).find("line 4, column"), std::string::npos) << ReadingOf(folder, text, 1);
    EXPECT_NE(ReadingOf(folder, text, 1).find("after 0 projects"), std::string::npos) << ReadingOf(folder, text, 1);
    const std::string badInteger = "<Projects>" + Project("P1") + Project("P2", "high") + "</Projects>";
    EXPECT_NE(ReadingOf(folder, badInteger, 1).find("line 3, column 4: 'high' is not a valid integer value"),
              std::string::npos)
        << ReadingOf(folder, badInteger, 1);
    EXPECT_NE(ReadingOf(folder, badInteger, 1).find("after 2 projects"), std::string::npos);
}

}  // namespace
}  // namespace fq
