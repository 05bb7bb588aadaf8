#pragma once
// Reading the project file on a thread of its own: its pieces are guessed
// (PieceGuess) and parsed while the file comes in, a few ahead of the reader
// that builds the plan from them. On a machine with a second core, reading
// and parsing the file then no longer hold up building the plan; and when
// the thread is ahead, it builds the plan's part of a piece itself rather
// than wait.
//
// Each piece is parsed from a copy of its bytes, which are then consumed:
// the file is read into the same few megabytes over and over.
#include <pugixml.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "ProjectFilePieces.h"
#include "ProjectFileReading.h"
#include "fileio.h"

namespace fq {

// What the reading gives, in order: parsed pieces, then one of the others.
struct ReadPiece {
    enum class Kind {
        Parsed,  // a piece: see its result
        End,     // every piece was given
        GaveUp,  // the guess does not fit the file
        Failed,  // reading the file raised error
    };
    Kind kind = Kind::Parsed;
    std::size_t start = 0;           // where the piece starts in the file
    std::unique_ptr<char[]> bytes;   // the copy the document was parsed in
    pugi::xml_document document;
    pugi::xml_parse_result result;
    platform::FileBytes file;        // GaveUp: the whole file, unless part of it was consumed
    std::exception_ptr error;        // Failed

    // Set when the reading thread built the piece's projects (its document
    // and bytes are then gone): whether it read them without a fault, and
    // what it read.
    bool built = false;
    bool builtWithoutFault = false;
    TSFProjectCollection::Handed projects;
    ProjectFileNotes notes;
};

// Builds a parsed piece's projects on the reading thread, setting the
// piece's built, builtWithoutFault, projects and notes.
using BuildPiece = std::function<void(ReadPiece& piece)>;

// Which pieces the reading thread builds.
enum class PieceBuilding {
    WhenAhead,  // those parsed while as many wait as may: it would wait too
    Every,
};

class PieceReader {
public:
    // Starts reading with read. The document's start and end are parsed
    // with options, the pieces as fragments with the document type kept.
    // build is called on the pieces building says.
    PieceReader(ReadPlanBytes read, std::size_t pieceSize, std::string_view cutAfter, unsigned options, BuildPiece build,
                PieceBuilding building);
    // Stops reading and waits for the thread.
    ~PieceReader();
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;

    // The next thing the reading gives, once it is there; nothing is to be
    // asked for after End, GaveUp or Failed, nor after a piece that did not
    // parse.
    std::unique_ptr<ReadPiece> Next();

private:
    struct Stopped {};

    void ReadFile();
    void TakeRead(platform::FileBytes& soFar);
    void Finish(platform::FileBytes& file);
    void ParsePieces(platform::FileBytes& file, const std::vector<std::size_t>& ends);
    std::unique_ptr<ReadPiece> Parse(const platform::FileBytes& file, std::size_t start, std::size_t end) const;
    bool FrameParses(const platform::FileBytes& file) const;
    void GiveUp(platform::FileBytes& file);
    bool ShouldBuild();
    void Push(std::unique_ptr<ReadPiece> item);
    void StopIfAsked();

    ReadPlanBytes read_;
    BuildPiece build_;
    PieceBuilding building_;
    PieceGuess guess_;
    unsigned options_;
    bool guessFits_ = true;
    bool released_ = false;  // some of the file was consumed
    std::size_t nextStart_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<ReadPiece>> ready_;
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything it uses is there
};

}  // namespace fq
