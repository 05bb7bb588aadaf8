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

// The file's bytes once more, as they were when first read. Reading asks for
// them when the quick cut of a large file turns out not to fit it
// (GuessPieces); without it, a large file is cut the careful way at once.
using ReadAgain = std::function<platform::FileBytes()>;

// Appends the projects of the file's contents (parsed in place) to projects.
// Raises ProjectFileError, naming fileName, for contents that cannot be
// understood; the projects read up to the fault stay, and none when the
// contents cannot be parsed. A pieceSize of 0 parses the whole at once.
void ReadProjectFile(platform::FileBytes contents, const ReadAgain& readAgain, const std::string& fileName,
                     TSFProjectCollection& projects, ProjectFileNotes& notes,
                     std::size_t pieceSize = kProjectFilePieceSize);

}  // namespace fq
