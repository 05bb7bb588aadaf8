#pragma once
// Reading the project file's contents into a plan, telling what reading had
// to make up for.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "fileio.h"
#include "uProject.h"

namespace fq {

// What a load put in place of what the file holds.
struct ProjectFileNotes {
    // One sentence per project or task whose dates could not be read and
    // were set to now instead.
    std::vector<std::string> datesReset;
};

// A large file is parsed in pieces of about this many bytes, one at a time,
// each given back once read (ProjectFilePieces.h).
constexpr std::size_t kProjectFilePieceSize = 1 << 20;

// Reads the whole plan file, telling progress (platform::ReadProgress).
using ReadPlanBytes = std::function<platform::FileBytes(const platform::ReadProgress& progress)>;

// How a large file is cut into pieces: by a guess checked by the parser,
// made while the file is read (PieceGuess), or by a scan of the markup once
// it is read (CutIntoPieces). A file the guess does not fit is read again
// and scanned. With a guess, the thread reading the file also builds the
// projects of a piece when it is ahead; GuessedAllBuiltAside has it build
// those of every piece (the same reading by the other road, which the tests
// take).
enum class PieceCut { Guessed, GuessedAllBuiltAside, Scanned };

// Appends the projects of the file read by read (parsed in place) to
// projects. Raises what read raises (platform::FileError), with nothing
// appended, and ProjectFileError, naming fileName, for contents that cannot
// be understood; the projects read up to the fault stay, and none when the
// contents cannot be parsed. A pieceSize of 0 parses the whole at once, as
// is a file at fileName no larger than pieceSize, read on the calling thread.
void ReadProjectFile(const ReadPlanBytes& read, const std::string& fileName, TSFProjectCollection& projects,
                     ProjectFileNotes& notes, std::size_t pieceSize = kProjectFilePieceSize,
                     PieceCut cut = PieceCut::Guessed);

}  // namespace fq
