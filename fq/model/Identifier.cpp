/*
 * Moves, copies and frees an Identifier's text, which lies either inline in buffer_ with its count
 * in tag_, or on the heap as a HeapText whose bytes fill buffer_ while tag_ holds kOnHeap. Every
 * change of text goes through Assign or takes over another identifier's bytes, and Release frees
 * only a heap text.
 */
#include "Identifier.h"

#include <cstring>
#include <utility>

namespace fq {

// The raw bytes are taken, heap pointer included, and the source becomes empty inline, so only one
// of the two ever frees that block.
Identifier::Identifier(Identifier&& other) noexcept {
    std::memcpy(buffer_, other.buffer_, sizeof buffer_);
    tag_ = other.tag_;
    other.SetInlineSize(0);
}

Identifier& Identifier::operator=(const Identifier& other) {
    if (this != &other) Assign(other.View());
    return *this;
}

Identifier& Identifier::operator=(Identifier&& other) noexcept {
    if (this == &other) return *this;
    Release();
    std::memcpy(buffer_, other.buffer_, sizeof buffer_);
    tag_ = other.tag_;
    other.SetInlineSize(0);
    return *this;
}

void Identifier::clear() noexcept {
    Release();
    SetInlineSize(0);
}

// buffer_ is a char array, so the HeapText is copied out bytewise rather than read in place.
Identifier::HeapText Identifier::Heap() const noexcept {
    HeapText heap;
    std::memcpy(&heap, buffer_, sizeof heap);
    return heap;
}

void Identifier::SetHeap(HeapText heap) noexcept {
    std::memcpy(buffer_, &heap, sizeof heap);
    tag_ = kOnHeap;
}

// The text may lie in this identifier itself: it is copied before the old
// one is given back.
void Identifier::Assign(std::string_view text) {
    // A 32-character identifier fits here (32 <= 38) and lies inline with tag_ 32; a 40-character
    // text goes to a 41-byte heap block.
    if (text.size() <= kInline) {
        char copy[kInline];
        std::memcpy(copy, text.data(), text.size());
        Release();
        std::memcpy(buffer_, copy, text.size());
        SetInlineSize(text.size());
        return;
    }
    char* heap = new char[text.size() + 1];
    std::memcpy(heap, text.data(), text.size());
    heap[text.size()] = '\0';
    Release();
    SetHeap({heap, text.size()});
}

void Identifier::Release() noexcept {
    if (!OnHeap()) return;
    delete[] Heap().text;
    // Resetting to empty inline keeps a later Release or the destructor from freeing the block
    // twice.
    SetInlineSize(0);
}

}  // namespace fq
