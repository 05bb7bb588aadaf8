#pragma once
// The project file cut between its projects, so that it can be parsed a
// piece at a time: the document of a large plan is then never held whole.
//
// The cut is found by a light scan of the markup (tags, comments, CDATA,
// processing instructions, quoted attribute values), not by parsing; each
// piece still goes through the parser. The scan gives up on anything it
// does not plainly understand (a document type, another encoding, a NUL
// byte, a tag it cannot read, an unterminated comment, an empty document
// element, a byte-order mark where a piece would start): such a file is
// parsed whole, as it always was.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace fq {

struct ProjectFilePieces {
    // The document element's content lies between these: its start tag
    // ends at contentStart and its end tag begins at contentEnd.
    std::size_t contentStart = 0;
    std::size_t contentEnd = 0;
    // Where each piece ends, in order; the last is contentEnd. Each piece is
    // a run of whole children of the document element.
    std::vector<std::size_t> pieceEnds;
};

// Cuts text after a child of the document element whenever the piece so far
// holds at least pieceSize bytes; nothing when the scan gives up.
std::optional<ProjectFilePieces> CutIntoPieces(std::string_view text, std::size_t pieceSize);

}  // namespace fq
