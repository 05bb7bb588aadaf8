// The project file, whatever it holds: read in pieces (cut after every
// project, where a scan of the markup finds the projects' ends or where a
// quick guess puts them) it gives exactly what a parse of the whole gives,
// the same plan or the same error; when it loads, the plan saves to a file
// that loads again without a date set to now, and saving that plan writes
// the very same bytes. Each input is read in one of the regional formats the tests
// use (chosen by its size), as dates are written in them. Every task of the
// plan rolls on without fault: one whose rule is not understood stays as it
// was, one rolled on is not started.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "DateTime.h"
#include "ProjectFileReading.h"
#include "TaskRecurrence.h"
#include "uProject.h"

namespace {

using fq::fuzz::Require;

const char* const kLocales[] = {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8"};
constexpr std::size_t kLocaleCount = sizeof kLocales / sizeof kLocales[0];

void UseLocaleFor(std::size_t inputSize) {
    static std::size_t current = kLocaleCount;
    const std::size_t wanted = inputSize % kLocaleCount;
    if (wanted == current) return;
    Require(std::setlocale(LC_ALL, kLocales[wanted]) != nullptr, std::string("the locale ") + kLocales[wanted] + " is installed");
    current = wanted;
}

// Exactly the input's bytes, so that a read past them is seen.
platform::FileBytes BytesOf(std::string_view text) {
    platform::FileBytes bytes;
    bytes.data = std::make_unique<char[]>(text.size());
    if (!text.empty()) std::memcpy(bytes.data.get(), text.data(), text.size());
    bytes.size = text.size();
    return bytes;
}

// The input as a file read a few bytes at a time, telling progress after
// each step: where the pieces are cut while the file comes in, and what the
// reader consumed makes room for what follows, as in the platform's reading.
platform::FileBytes ReadInSteps(std::string_view text, const platform::ReadProgress& progress) {
    constexpr std::size_t kStep = 5;
    if (!progress) return BytesOf(text);
    platform::FileBytes bytes;
    for (;;) {
        const std::size_t room = bytes.MakeRoom(text.size(), text.size() + 1);
        const std::size_t step = std::min({kStep, room, text.size() - bytes.End()});
        if (step == 0) return bytes;
        std::memcpy(bytes.data.get() + bytes.size, text.data() + bytes.End(), step);
        bytes.size += step;
        progress(bytes);
    }
}

std::string SavedBytes(fq::TSFProjectCollection& projects) {
    fq::TSFProjectManager plan;
    plan.FileName = fq::fuzz::FuzzFolder() / "Fennquill.xml";
    plan.Projects.Adopt(projects.TakeAll());
    plan.Save();
    return fq::test::ReadBytes(plan.FileName);
}

// What reading gives: the plan as saved and the notes, or the error.
struct Reading {
    bool failed = false;
    std::string text;
    std::vector<std::string> notes;
    bool operator==(const Reading&) const = default;
};

// How the input is read: whole, or cut into pieces after every project, by a
// scan of the markup or by a guess checked by the parser while it is read,
// the projects of every guessed piece built by the thread that reads it or
// as that thread has time.
enum class Way { Whole, CarefulPieces, GuessedPieces, GuessedPiecesBuiltAside };

fq::PieceCut CutOf(Way way) {
    switch (way) {
        case Way::GuessedPieces: return fq::PieceCut::Guessed;
        case Way::GuessedPiecesBuiltAside: return fq::PieceCut::GuessedAllBuiltAside;
        default: return fq::PieceCut::Scanned;
    }
}

const char* NameOf(Way way) {
    switch (way) {
        case Way::CarefulPieces: return "reading in scanned pieces";
        case Way::GuessedPieces: return "reading in guessed pieces";
        case Way::GuessedPiecesBuiltAside: return "reading in guessed pieces built by the reading thread";
        default: return "reading whole";
    }
}

// The input is in its file too, where an error's line and column are found.
Reading ReadAs(std::string_view input, const std::string& file, Way way) {
    fq::TSFProjectCollection projects;
    fq::ProjectFileNotes notes;
    try {
        ReadProjectFile([input](const platform::ReadProgress& progress) { return ReadInSteps(input, progress); }, file,
                        projects, notes, way == Way::Whole ? 0 : 1, CutOf(way));
    } catch (const fq::ProjectFileError& error) {
        return {true, error.what(), {}};
    }
    return {false, SavedBytes(projects), notes.datesReset};
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The text with every identifier that reading made up (32 hex digits not in
// the input) written as "<new>": two readings make up different ones.
std::string WithoutNewIdentifiers(const std::string& text, std::string_view input) {
    constexpr std::size_t kLength = 32;
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t run = 0;
        while (at + run < text.size() && IsHexDigit(text[at + run])) ++run;
        const std::string_view token = std::string_view(text).substr(at, run);
        if (run == kLength && input.find(token) == std::string_view::npos)
            result += "<new>";
        else
            result += token;
        at += run;
        if (at < text.size()) result += text[at++];
    }
    return result;
}

Reading WithoutNewIdentifiers(Reading reading, std::string_view input) {
    reading.text = WithoutNewIdentifiers(reading.text, input);
    for (std::string& note : reading.notes) note = WithoutNewIdentifiers(note, input);
    return reading;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return "at byte " + std::to_string(at) + ": \"" + a.substr(at, 80) + "\" and then \"" + b.substr(at, 80) + "\"";
}

void RequireEveryTaskRollsOn(fq::TSFProjectCollection& projects) {
    const fq::TDateTime now = fq::EncodeDateTime({2026, 3, 14, 12, 0, 0, 0});
    for (int p = 0; p < projects.Count(); ++p) {
        fq::TSFTaskCollection& tasks = projects.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            fq::TSFTask& task = tasks.Items(t);
            const std::string rule = task.Recurrence;
            const fq::TDateTime start = task.StartDate;
            const int progress = task.Progress;
            const fq::Rolling rolling = fq::RollToNextOccurrence(task, now);
            if (rolling == fq::Rolling::Rolled) Require(task.Progress == 0, "a task rolled on is not started");
            if (rolling == fq::Rolling::NotComputed)
                Require(task.Recurrence == rule && task.StartDate == start && task.Progress == progress,
                        "a task whose rule is not understood stays as it was, but " + rule + " did not");
        }
    }
}

}  // namespace

// The run's environment, and with it its locale, comes before the first
// input chooses one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fq::fuzz::FuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseLocaleFor(size);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string inputFile = fq::fuzz::FuzzFolder().WriteFile("input.xml", std::string(input));
    // Dates that cannot be read are set to now, which may have moved on to
    // the next second between the two readings: a difference that is
    // theirs goes away when they are made again, one that is not stays.
    Reading whole;
    for (const Way way : {Way::CarefulPieces, Way::GuessedPieces, Way::GuessedPiecesBuiltAside}) {
        Reading wholeSeen;
        Reading inPiecesSeen;
        for (int attempt = 0; attempt < 5; ++attempt) {
            whole = ReadAs(input, inputFile, Way::Whole);
            wholeSeen = WithoutNewIdentifiers(whole, input);
            inPiecesSeen = WithoutNewIdentifiers(ReadAs(input, inputFile, way), input);
            if (inPiecesSeen == wholeSeen) break;
        }
        Require(inPiecesSeen == wholeSeen,
                std::string(NameOf(way)) + " gives what a parse of the whole gives, but " +
                    (inPiecesSeen.failed == wholeSeen.failed ? FirstDifference(inPiecesSeen.text, wholeSeen.text)
                                                             : inPiecesSeen.text + " against " + wholeSeen.text));
    }
    if (whole.failed) return 0;  // refused with an error: nothing more is promised
    const std::string& once = whole.text;

    fq::TSFProjectCollection again;
    fq::ProjectFileNotes notesAgain;
    try {
        ReadProjectFile([&once](const platform::ReadProgress&) { return BytesOf(once); }, fq::fuzz::FuzzFolder() / "Fennquill.xml",
                        again, notesAgain);
    } catch (const fq::ProjectFileError& error) {
        Require(false, std::string("a saved plan loads again, but: ") + error.what());
    }
    Require(notesAgain.datesReset.empty(),
            "every date of a saved plan reads back, but: " + (notesAgain.datesReset.empty() ? "" : notesAgain.datesReset.front()));
    const std::string twice = SavedBytes(again);
    Require(once == twice, "a saved plan, loaded and saved again, gives the same bytes; they differ " +
                               FirstDifference(once, twice));

    fq::TSFProjectCollection rolled;
    ReadProjectFile([&once](const platform::ReadProgress&) { return BytesOf(once); }, fq::fuzz::FuzzFolder() / "Fennquill.xml",
                    rolled, notesAgain);
    RequireEveryTaskRollsOn(rolled);
    return 0;
}
