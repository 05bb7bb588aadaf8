#pragma once
// The text of an identifier in the plan (an item's own, its project's, its
// parent's, its task's): 32 hexadecimal characters as the program makes
// them, held in the item itself rather than in a block of its own, which a
// plan of many tasks would allocate, fault in and free several times a
// task. A longer text, which only a hand-edited file holds, is kept on the
// heap. It reads, compares and is assigned as a std::string.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "StringLike.h"

namespace fq {

class Identifier : public StringLike<Identifier> {
public:
    Identifier() noexcept { SetInlineSize(0); }
    Identifier(std::string_view text) : Identifier() { Assign(text); }
    Identifier(const std::string& text) : Identifier() { Assign(text); }
    Identifier(const char* text) : Identifier() { Assign(text); }
    Identifier(const Identifier& other) : Identifier() { Assign(other.View()); }
    Identifier(Identifier&& other) noexcept;
    Identifier& operator=(const Identifier& other);
    Identifier& operator=(Identifier&& other) noexcept;
    // Straight into place: reading a plan assigns several a task.
    Identifier& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    Identifier& operator=(const std::string& text) { return *this = std::string_view(text); }
    Identifier& operator=(const char* text) { return *this = std::string_view(text); }
    ~Identifier() { Release(); }

    std::string_view View() const noexcept { return {data(), size()}; }

    const char* data() const noexcept { return OnHeap() ? Heap().text : buffer_; }
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept { return OnHeap() ? Heap().size : tag_; }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    void clear() noexcept;

private:
    // Up to kInline characters and their NUL lie in buffer_, whose last
    // byte after them, tag_, is their count; kOnHeap there means buffer_
    // holds a HeapText instead.
    static constexpr std::size_t kInline = 38;
    static constexpr unsigned char kOnHeap = 0xFF;
    struct HeapText {
        char* text;
        std::size_t size;
    };

    bool OnHeap() const noexcept { return tag_ == kOnHeap; }
    HeapText Heap() const noexcept;
    void SetHeap(HeapText heap) noexcept;
    void SetInlineSize(std::size_t size) noexcept {
        tag_ = static_cast<unsigned char>(size);
        buffer_[size] = '\0';
    }
    void Assign(std::string_view text);
    void Release() noexcept;

    char buffer_[kInline + 1];
    unsigned char tag_;
};

}  // namespace fq

template <>
struct std::hash<fq::Identifier> {
    std::size_t operator()(const fq::Identifier& id) const noexcept { return std::hash<std::string_view>{}(id.View()); }
};
