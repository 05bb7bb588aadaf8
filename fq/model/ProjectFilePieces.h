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
#include <string>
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

// A much cheaper cut for a file as the program writes it, made while the
// file is read: the content is not scanned, but cut just after the first
// cutAfter (an end tag) at least pieceSize bytes past the last cut, once a
// few bytes after it are read; the content ends at the last end tag of the
// document element. The document's start is read as by CutIntoPieces, and
// the guess gives up on the same starts, and on a '<' just before that end
// tag.
//
// Such a cut is only a guess: it may fall inside a comment, CDATA, an
// instruction or a value, or after a deeper element of that name. Every such
// wrong cut makes the piece that ends there, or a later one, fail to parse
// as a fragment (it ends inside what was cut, leaves an element open, or
// closes one it did not open), provided that what comes before it parsed.
// So a reader may trust the guess only when every piece parses, and none
// holds a document type declaration at its top (which a fragment allows
// where the document element's content does not); otherwise it reads the
// file again with CutIntoPieces.
class PieceGuess {
public:
    PieceGuess(std::size_t pieceSize, std::string_view cutAfter);

    // text is the file so far from the place start on, which is 0 until a
    // piece was cut and no later than the last end told; the bytes before
    // that end may have been given back. Places are the file's, whatever
    // start is. Appends the ends of the pieces now known; false when the
    // guess gives up (and from then on).
    bool Read(std::string_view text, std::vector<std::size_t>& ends, std::size_t start = 0);
    // text is the rest of the file from start on, as for Read. Appends the
    // ends of the pieces left, the last being the content's end; false when
    // the guess gives up.
    bool Finish(std::string_view text, std::vector<std::size_t>& ends, std::size_t start = 0);

    std::size_t ContentStart() const { return contentStart_; }
    std::size_t ContentEnd() const { return contentEnd_; }
    // After Finish: the whole file without the content, as the start was
    // read and the end is in text (from start on, as given to Finish).
    std::string Frame(std::string_view text, std::size_t start = 0) const;

private:
    bool Start(std::string_view text, bool whole);
    bool HoldsNoNul(std::string_view text, std::size_t start);
    void CutUpTo(std::string_view text, std::size_t start, std::size_t end, bool endIsFinal, std::vector<std::size_t>& ends);
    bool GiveUp();

    std::size_t pieceSize_;
    std::string cutAfter_;
    bool started_ = false;
    bool gaveUp_ = false;
    std::size_t contentStart_ = 0;
    std::size_t contentEnd_ = 0;
    std::size_t pieceStart_ = 0;  // where the next piece starts
    std::size_t checked_ = 0;     // bytes seen to hold no NUL
    std::string elementName_;
    std::string documentStart_;   // up to the content, kept for the frame
};

}  // namespace fq
