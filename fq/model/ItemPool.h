#pragma once
// Storage for the items of a list (projects, tasks, folders) in blocks that
// never move: a list that knows how many items come (as a plan being read
// does) allocates one block for them all instead of one for each, and frees
// it in one call. An item is held by a PooledItem, which owns it as a
// std::unique_ptr would and can be handed from one list to another; a block
// goes when its last item does.
#include <cstddef>
#include <algorithm>
#include <new>
#include <utility>

namespace fq {

// One block: a count of who holds it, then room for capacity items. Not
// shared between threads: a block is handed on only with all its holders.
template <class T>
class ItemBlock {
public:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    ItemBlock(const ItemBlock&) = delete;
    ItemBlock& operator=(const ItemBlock&) = delete;

    // Held by the caller alone until items are made in it.
    static ItemBlock* Open(std::size_t capacity) {
        void* memory = ::operator new(kItemsAt + capacity * sizeof(T));
        return new (memory) ItemBlock(capacity);
    }

    std::size_t Room() const { return capacity_ - used_; }
    std::size_t Capacity() const { return capacity_; }
    // True when nothing made in it is alive: its room can be used again.
    bool HoldsNoItem() const { return holders_ == 1; }
    void Rewind() { used_ = 0; }

    // A fresh item in the next free place, held by the caller; the block
    // must have room.
    T* Make() {
        T* item = new (Place(used_)) T();
        ++used_;
        ++holders_;
        return item;
    }

    void Release() noexcept {
        if (--holders_ > 0) return;
        this->~ItemBlock();
        ::operator delete(this);
    }

private:
    static constexpr std::size_t kItemsAt = (sizeof(std::size_t) * 3 + alignof(T) - 1) / alignof(T) * alignof(T);

    explicit ItemBlock(std::size_t capacity) : capacity_(capacity) {}
    ~ItemBlock() = default;

    void* Place(std::size_t index) { return reinterpret_cast<char*>(this) + kItemsAt + index * sizeof(T); }

    std::size_t holders_ = 1;
    std::size_t used_ = 0;
    std::size_t capacity_;
};

// The owner of one item in a block.
template <class T>
class PooledItem {
public:
    PooledItem() noexcept = default;
    PooledItem(T* item, ItemBlock<T>* block) noexcept : item_(item), block_(block) {}
    PooledItem(PooledItem&& other) noexcept
        : item_(std::exchange(other.item_, nullptr)), block_(std::exchange(other.block_, nullptr)) {}
    PooledItem& operator=(PooledItem&& other) noexcept {
        if (this != &other) {
            Reset();
            item_ = std::exchange(other.item_, nullptr);
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    ~PooledItem() { Reset(); }

    // An item in a block of its own, for a list to adopt.
    static PooledItem Make() {
        ItemBlock<T>* block = ItemBlock<T>::Open(1);
        try {
            T* item = block->Make();
            block->Release();
            return PooledItem(item, block);
        } catch (...) {
            block->Release();
            throw;
        }
    }

    T* get() const noexcept { return item_; }
    T& operator*() const noexcept { return *item_; }
    T* operator->() const noexcept { return item_; }
    explicit operator bool() const noexcept { return item_ != nullptr; }

private:
    void Reset() noexcept {
        if (item_ == nullptr) return;
        item_->~T();
        block_->Release();
        item_ = nullptr;
        block_ = nullptr;
    }

    T* item_ = nullptr;
    ItemBlock<T>* block_ = nullptr;
};

// Where one list makes its items: the block it appends into, shared with
// the items made there.
template <class T>
class ItemPool {
public:
    ItemPool() noexcept = default;
    ItemPool(ItemPool&& other) noexcept : open_(std::exchange(other.open_, nullptr)) {}
    ItemPool& operator=(ItemPool&& other) noexcept {
        if (this != &other) {
            Close();
            open_ = std::exchange(other.open_, nullptr);
        }
        return *this;
    }
    ~ItemPool() { Close(); }

    // Room for count more items in one block, so that making them
    // allocates nothing more.
    void MakeRoom(std::size_t count) {
        if (count > Room()) Reopen(count);
    }

    PooledItem<T> Make() {
        // Blocks grow with the list up to a size the allocator still
        // takes from its heap.
        constexpr std::size_t kLargestGrowth = 64 * 1024 / sizeof(T) + 1;
        if (Room() == 0) Reopen(open_ == nullptr ? 1 : std::min(open_->Capacity() * 2, kLargestGrowth));
        return PooledItem<T>(open_->Make(), open_);
    }

private:
    std::size_t Room() {
        if (open_ == nullptr) return 0;
        if (open_->HoldsNoItem()) open_->Rewind();
        return open_->Room();
    }

    void Reopen(std::size_t capacity) {
        ItemBlock<T>* block = ItemBlock<T>::Open(capacity);
        Close();
        open_ = block;
    }

    void Close() noexcept {
        if (open_ != nullptr) std::exchange(open_, nullptr)->Release();
    }

    ItemBlock<T>* open_ = nullptr;
};

}  // namespace fq
