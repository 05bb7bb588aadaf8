#pragma once
// The text of an item's longer fields (a task's description, a folder's
// path, the paths of attached files). Reading a plan copies them side by
// side into large blocks (SharedTextBlocks) rather than each into a heap
// block of its own, which a plan of many tasks would allocate, fault in and
// free several times a task.
//
// A text's characters never change: a copy shares them, and assigning a
// new value gives the text characters of its own on the heap, as a
// std::string would. A text holds its block by a count: items outlive the
// reader, move between lists and plans and are copied and freed on other
// threads, so the count is atomic and the block goes with its last text.
// It reads, compares and is assigned as a std::string.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "StringLike.h"

namespace fq {

// A count of holders, then characters: a reader's block of many texts, or
// the characters of one assigned text.
class TextBlock {
public:
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // Room for capacity characters, held count times.
    static TextBlock* Open(std::size_t capacity, std::size_t holders);
    char* Characters() noexcept { return reinterpret_cast<char*>(this + 1); }

    void Hold() noexcept { holders_.fetch_add(1, std::memory_order_relaxed); }
    // Gives up count holds; the last frees the block.
    void Release(std::size_t count) noexcept;

private:
    explicit TextBlock(std::size_t holders) noexcept : holders_(holders) {}
    ~TextBlock() = default;

    std::atomic<std::size_t> holders_;
};

class SharedText : public StringLike<SharedText> {
public:
    SharedText() noexcept = default;
    // From whatever reads as a std::string_view: a std::string, a literal,
    // an Identifier.
    template <class Text>
        requires std::is_convertible_v<const Text&, std::string_view>
    SharedText(const Text& text) {
        Assign(text);
    }
    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept;
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    template <class Text>
        requires std::is_convertible_v<const Text&, std::string_view>
    SharedText& operator=(const Text& text) {
        Assign(text);
        return *this;
    }
    ~SharedText() { Release(); }

    std::string_view View() const noexcept { return {data_, size_}; }

    // The characters are followed by a NUL.
    const char* data() const noexcept { return data_; }
    const char* c_str() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    void clear() noexcept;

    // A list of texts compares with a list of strings as their texts do.
    friend bool operator==(const std::vector<SharedText>& a, const std::vector<std::string>& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const SharedText& x, const std::string& y) { return x.View() == y; });
    }

private:
    friend class SharedTextBlocks;
    // Characters in block, whose hold the text takes over.
    SharedText(const char* data, std::size_t size, TextBlock* block) noexcept : data_(data), size_(size), block_(block) {}

    void Assign(std::string_view text);
    void Release() noexcept;

    const char* data_ = "";
    std::size_t size_ = 0;
    TextBlock* block_ = nullptr;  // none for the empty text
};

// Where a reader copies the texts it reads: one block after another, each
// held by the texts in it and by this until the next is opened. Used by one
// thread at a time; the texts made may go to any.
class SharedTextBlocks {
public:
    SharedTextBlocks() noexcept = default;
    SharedTextBlocks(const SharedTextBlocks&) = delete;
    SharedTextBlocks& operator=(const SharedTextBlocks&) = delete;
    ~SharedTextBlocks() { Close(); }

    SharedText Keep(std::string_view text);

private:
    void Reopen();
    void Close() noexcept;

    TextBlock* open_ = nullptr;
    char* end_ = nullptr;
    std::size_t room_ = 0;
    // Holds on the open block taken for texts not made yet, so that making
    // one costs no atomic count: given back when the block is closed.
    std::size_t prepaid_ = 0;
};

}  // namespace fq

template <>
struct std::hash<fq::SharedText> {
    std::size_t operator()(const fq::SharedText& text) const noexcept { return std::hash<std::string_view>{}(text.View()); }
};
