#include "PieceParser.h"

#include <algorithm>
#include <new>
#include <utility>

namespace fq {
namespace {

// Pieces parsed and not yet taken: enough to keep the reader from waiting,
// few enough that their documents take little memory.
constexpr std::size_t kPiecesAhead = 2;

}  // namespace

PieceParser::PieceParser(std::string_view contents, std::size_t contentStart, std::vector<std::size_t> pieceEnds,
                         unsigned options)
    : contents_(contents),
      contentStart_(contentStart),
      pieceEnds_(std::move(pieceEnds)),
      options_(options),
      thread_([this] { ParseAll(); }) {}

PieceParser::~PieceParser() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::unique_ptr<ParsedPiece> PieceParser::Next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty(); });
    std::unique_ptr<ParsedPiece> piece = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return piece;
}

void PieceParser::ParseAll() {
    std::size_t start = contentStart_;
    for (const std::size_t end : pieceEnds_) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || ready_.size() < kPiecesAhead; });
            if (stopping_) return;
        }
        std::unique_ptr<ParsedPiece> piece = Parse(start, end);
        const bool failed = !piece->result;
        {
            const std::lock_guard lock(mutex_);
            ready_.push_back(std::move(piece));
        }
        changed_.notify_all();
        // The reader reads no further than a piece that failed.
        if (failed) return;
        start = end;
    }
}

std::unique_ptr<ParsedPiece> PieceParser::Parse(std::size_t start, std::size_t end) const {
    auto piece = std::make_unique<ParsedPiece>();
    piece->start = start;
    try {
        // One byte more, a NUL: the parser takes the last byte it is given
        // for the end of the text.
        const std::size_t size = end - start;
        piece->bytes = std::make_unique_for_overwrite<char[]>(size + 1);
        std::copy_n(contents_.data() + start, size, piece->bytes.get());
        piece->bytes[size] = '\0';
        piece->result = piece->document.load_buffer_inplace(piece->bytes.get(), size + 1, options_, pugi::encoding_utf8);
    } catch (const std::bad_alloc&) {
        piece->result.status = pugi::status_out_of_memory;
    }
    return piece;
}

}  // namespace fq
