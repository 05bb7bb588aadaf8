/*
 * Copies texts into 64 KiB blocks owned through unique_ptr and hands out views into them. The
 * blocks are neither freed nor moved while the arena lives; only the vector of pointers grows, so
 * every view stays valid as long as the arena.
 */
#include "TextArena.h"

#include <cstring>
#include <utility>

namespace fq {

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

TextArena::TextArena(TextArena&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      blockEnd_(std::exchange(other.blockEnd_, nullptr)),
      blockRoom_(std::exchange(other.blockRoom_, 0)) {}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
    // Assigning frees the blocks this arena held, which ends the views it handed out before.
    blocks_ = std::move(other.blocks_);
    blockEnd_ = std::exchange(other.blockEnd_, nullptr);
    blockRoom_ = std::exchange(other.blockRoom_, 0);
    return *this;
}

// A text larger than a block gets one of its own, and the block being
// filled stays open.
std::string_view TextArena::Keep(std::string_view text) {
    // An empty text takes no room; the view returned has a null data pointer.
    if (text.empty()) return {};
    // A text of 70000 bytes gets a block of its own. blockEnd_ and blockRoom_ are not touched, so
    // small texts go on filling the current block.
    if (text.size() > kBlockSize) {
        char* own = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(text.size())).get();
        std::memcpy(own, text.data(), text.size());
        return {own, text.size()};
    }
    // This is also the first call's path, since blockRoom_ starts at 0. The rest of the old block
    // is left unused: with 10 bytes left, a 20-byte text opens a new block and those 10 bytes are
    // never filled.
    if (text.size() > blockRoom_) {
        blockEnd_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockSize)).get();
        blockRoom_ = kBlockSize;
    }
    std::memcpy(blockEnd_, text.data(), text.size());
    const std::string_view kept(blockEnd_, text.size());
    blockEnd_ += text.size();
    blockRoom_ -= text.size();
    return kept;
}

}  // namespace fq
