#pragma once
// Parsing the pieces of a project file on a thread of its own, a few pieces
// ahead of the reader that builds the plan from them: on a machine with a
// second core the two take turns no more.
//
// Each piece is parsed from a copy of its bytes, so the file's bytes are only
// read here, and a piece's bytes may be given back once its document has
// been handed out.
#include <pugixml.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace fq {

struct ParsedPiece {
    std::size_t start = 0;                // where the piece starts in the file
    std::unique_ptr<char[]> bytes;        // the copy the document was parsed in
    pugi::xml_document document;
    pugi::xml_parse_result result;
};

class PieceParser {
public:
    // Parses the pieces between contentStart and each of pieceEnds as UTF-8
    // fragments with the given options. contents must outlive the parser.
    PieceParser(std::string_view contents, std::size_t contentStart, std::vector<std::size_t> pieceEnds,
                unsigned options);
    // Stops parsing and waits for the thread.
    ~PieceParser();
    PieceParser(const PieceParser&) = delete;
    PieceParser& operator=(const PieceParser&) = delete;

    // The next piece, in order, once it is parsed (see its result). Only as
    // many times as there are pieces.
    std::unique_ptr<ParsedPiece> Next();

private:
    void ParseAll();
    std::unique_ptr<ParsedPiece> Parse(std::size_t start, std::size_t end) const;

    std::string_view contents_;
    std::size_t contentStart_;
    std::vector<std::size_t> pieceEnds_;
    unsigned options_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<ParsedPiece>> ready_;
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything it uses is there
};

}  // namespace fq
