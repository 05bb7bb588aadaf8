#include "PieceReader.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

namespace fq {
namespace {

// Pieces parsed and not yet taken: enough to keep the reader from waiting,
// few enough that their documents take little memory.
constexpr std::size_t kPiecesAhead = 2;

}  // namespace

PieceReader::PieceReader(ReadPlanBytes read, std::size_t pieceSize, std::string_view cutAfter, unsigned options,
                         BuildPiece build, PieceBuilding building)
    : read_(std::move(read)),
      build_(std::move(build)),
      building_(building),
      guess_(pieceSize, cutAfter),
      options_(options),
      thread_([this] { ReadFile(); }) {}

PieceReader::~PieceReader() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::unique_ptr<ReadPiece> PieceReader::Next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty(); });
    std::unique_ptr<ReadPiece> item = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return item;
}

void PieceReader::ReadFile() {
    try {
        platform::FileBytes file = read_([this](platform::FileBytes& soFar) { TakeRead(soFar); });
        Finish(file);
    } catch (const Stopped&) {
    } catch (...) {
        auto failed = std::make_unique<ReadPiece>();
        failed->kind = ReadPiece::Kind::Failed;
        failed->error = std::current_exception();
        try {
            Push(std::move(failed));
        } catch (const Stopped&) {
        }
    }
}

void PieceReader::TakeRead(platform::FileBytes& soFar) {
    StopIfAsked();
    if (!guessFits_) return;
    std::vector<std::size_t> ends;
    guessFits_ = guess_.Read(soFar.View(), ends, soFar.start);
    if (guessFits_) ParsePieces(soFar, ends);
}

void PieceReader::Finish(platform::FileBytes& file) {
    std::vector<std::size_t> ends;
    if (!guessFits_ || !guess_.Finish(file.View(), ends, file.start) || !FrameParses(file)) return GiveUp(file);
    ParsePieces(file, ends);
    auto end = std::make_unique<ReadPiece>();
    end->kind = ReadPiece::Kind::End;
    Push(std::move(end));
}

// A piece that does not parse ends the reading: the reader stops there.
// The bytes of a piece parsed are consumed: the reading puts later bytes of
// the file in their memory.
void PieceReader::ParsePieces(platform::FileBytes& file, const std::vector<std::size_t>& ends) {
    for (const std::size_t end : ends) {
        if (nextStart_ == 0) nextStart_ = guess_.ContentStart();  // the content never starts the file
        std::unique_ptr<ReadPiece> piece = Parse(file, nextStart_, end);
        const bool parsed = static_cast<bool>(piece->result);
        if (parsed && ShouldBuild()) build_(*piece);
        Push(std::move(piece));
        if (!parsed) throw Stopped{};
        file.Consume(end);
        released_ = true;
        nextStart_ = end;
    }
}

std::unique_ptr<ReadPiece> PieceReader::Parse(const platform::FileBytes& file, std::size_t start, std::size_t end) const {
    auto piece = std::make_unique<ReadPiece>();
    piece->start = start;
    try {
        // One byte more, a NUL: the parser takes the last byte it is given
        // for the end of the text.
        const std::size_t size = end - start;
        piece->bytes = std::make_unique_for_overwrite<char[]>(size + 1);
        std::copy_n(file.data.get() + (start - file.start), size, piece->bytes.get());
        piece->bytes[size] = '\0';
        piece->result = piece->document.load_buffer_inplace(piece->bytes.get(), size + 1,
                                                            options_ | pugi::parse_fragment | pugi::parse_doctype,
                                                            pugi::encoding_utf8);
    } catch (const std::bad_alloc&) {
        piece->result.status = pugi::status_out_of_memory;
    }
    return piece;
}

// The document without its element's content: what the pieces leave out.
bool PieceReader::FrameParses(const platform::FileBytes& file) const {
    std::string frame = guess_.Frame(file.View(), file.start);
    pugi::xml_document document;
    return static_cast<bool>(document.load_buffer_inplace(frame.data(), frame.size(), options_));
}

void PieceReader::GiveUp(platform::FileBytes& file) {
    auto gaveUp = std::make_unique<ReadPiece>();
    gaveUp->kind = ReadPiece::Kind::GaveUp;
    if (!released_) gaveUp->file = std::move(file);
    Push(std::move(gaveUp));
}

bool PieceReader::ShouldBuild() {
    if (building_ == PieceBuilding::Every) return true;
    const std::lock_guard lock(mutex_);
    return ready_.size() >= kPiecesAhead;
}

void PieceReader::Push(std::unique_ptr<ReadPiece> item) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || ready_.size() < kPiecesAhead; });
        if (stopping_) throw Stopped{};
        ready_.push_back(std::move(item));
    }
    changed_.notify_all();
}

void PieceReader::StopIfAsked() {
    const std::lock_guard lock(mutex_);
    if (stopping_) throw Stopped{};
}

}  // namespace fq
