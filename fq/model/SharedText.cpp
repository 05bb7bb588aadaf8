#include "SharedText.h"

#include <cstring>
#include <new>
#include <utility>

namespace fq {

static_assert(sizeof(SharedText) <= sizeof(std::string), "an item holds several: no larger than the string it replaces");

namespace {

// Below the size the allocator gives whole pages of their own, which it
// would fault in afresh for each block.
constexpr std::size_t kBlockCapacity = 64 * 1024 - 64;
// A longer text gets characters of its own, so that a block is not closed
// half empty for it.
constexpr std::size_t kLongestShared = kBlockCapacity / 16;

// The characters and their NUL at place.
void CopyTerminated(char* place, std::string_view text) noexcept {
    std::memcpy(place, text.data(), text.size());
    place[text.size()] = '\0';
}

}  // namespace

TextBlock* TextBlock::Open(std::size_t capacity, std::size_t holders) {
    void* memory = ::operator new(sizeof(TextBlock) + capacity);
    return new (memory) TextBlock(holders);
}

void TextBlock::Release(std::size_t count) noexcept {
    if (holders_.fetch_sub(count, std::memory_order_acq_rel) != count) return;
    this->~TextBlock();
    ::operator delete(this);
}

SharedText::SharedText(const SharedText& other) noexcept : data_(other.data_), size_(other.size_), block_(other.block_) {
    if (block_ != nullptr) block_->Hold();
}

SharedText::SharedText(SharedText&& other) noexcept
    : data_(std::exchange(other.data_, "")), size_(std::exchange(other.size_, 0)), block_(std::exchange(other.block_, nullptr)) {}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (this == &other) return *this;
    if (other.block_ != nullptr) other.block_->Hold();
    Release();
    data_ = other.data_;
    size_ = other.size_;
    block_ = other.block_;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this == &other) return *this;
    Release();
    data_ = std::exchange(other.data_, "");
    size_ = std::exchange(other.size_, 0);
    block_ = std::exchange(other.block_, nullptr);
    return *this;
}

void SharedText::clear() noexcept {
    Release();
    data_ = "";
    size_ = 0;
}

// The text may lie in this one's block: it is copied before that is given
// back.
void SharedText::Assign(std::string_view text) {
    if (text.empty()) {
        clear();
        return;
    }
    TextBlock* own = TextBlock::Open(text.size() + 1, 1);
    CopyTerminated(own->Characters(), text);
    Release();
    data_ = own->Characters();
    size_ = text.size();
    block_ = own;
}

void SharedText::Release() noexcept {
    if (block_ != nullptr) std::exchange(block_, nullptr)->Release(1);
}

SharedText SharedTextBlocks::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kLongestShared) return SharedText(text);
    if (text.size() + 1 > room_) Reopen();
    CopyTerminated(end_, text);
    SharedText kept(end_, text.size(), open_);
    end_ += text.size() + 1;
    room_ -= text.size() + 1;
    --prepaid_;
    return kept;
}

// Every text in a block takes at least two bytes, its character and NUL:
// half the capacity is as many as can come.
void SharedTextBlocks::Reopen() {
    constexpr std::size_t kMostTexts = kBlockCapacity / 2;
    TextBlock* block = TextBlock::Open(kBlockCapacity, kMostTexts + 1);
    Close();
    open_ = block;
    end_ = block->Characters();
    room_ = kBlockCapacity;
    prepaid_ = kMostTexts;
}

void SharedTextBlocks::Close() noexcept {
    if (open_ == nullptr) return;
    std::exchange(open_, nullptr)->Release(prepaid_ + 1);
    end_ = nullptr;
    room_ = 0;
    prepaid_ = 0;
}

}  // namespace fq
