#pragma once
// Look-ups by identifier in the plan's lists, in constant time on average,
// with the answers of a plain scan: the first item of a repeated identifier
// wins.
//
// The indexes are built lazily, on the first look-up after a change, from
// what the lists hold at that moment; so an item's identifier may be given
// any time after it is added and before it is looked up. Appending indexes
// only the new items; any other change to a list builds its index again.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fq {

class TSFProjectCollection;

// Positions of the items of one list by identifier (open addressing; the
// identifiers themselves stay in the items).
class FirstPositions {
public:
    // The first position below count whose identifier (idAt(position)) is
    // id, else -1. listShape is the list's count of changes other than
    // appending: when it moves, the index is built again.
    template <class IdAt>
    int Find(std::string_view id, int count, std::uint64_t listShape, IdAt idAt) {
        if (listShape != shape_ || count < indexed_) Clear(listShape);
        if (count > indexed_) {
            Reserve(count, idAt);
            for (; indexed_ < count; ++indexed_) Insert(indexed_, idAt);
        }
        if (slots_.empty()) return -1;
        for (std::size_t slot = Slot(id);; slot = (slot + 1) & (slots_.size() - 1)) {
            const int position = slots_[slot];
            if (position < 0 || idAt(position) == id) return position;
        }
    }

private:
    static std::size_t Hash(std::string_view id) { return std::hash<std::string_view>{}(id); }
    std::size_t Slot(std::string_view id) const { return Hash(id) & (slots_.size() - 1); }

    void Clear(std::uint64_t listShape) {
        slots_.clear();
        indexed_ = 0;
        shape_ = listShape;
    }

    // At most half the slots in use, so that probes stay short.
    template <class IdAt>
    void Reserve(int count, IdAt idAt) {
        std::size_t wanted = 16;
        while (wanted < 2 * static_cast<std::size_t>(count)) wanted *= 2;
        if (wanted <= slots_.size()) return;
        slots_.assign(wanted, -1);
        for (int position = 0; position < indexed_; ++position) Insert(position, idAt);
    }

    // Earlier positions are inserted first, so a repeated identifier keeps
    // its first position.
    template <class IdAt>
    void Insert(int position, IdAt idAt) {
        const std::string_view id = idAt(position);
        for (std::size_t slot = Slot(id);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] < 0) {
                slots_[slot] = position;
                return;
            }
            if (idAt(slots_[slot]) == id) return;
        }
    }

    std::vector<int> slots_;
    int indexed_ = 0;
    std::uint64_t shape_ = 0;
};

// Which projects of a plan hold a task with a given identifier.
class TaskHolders {
public:
    // The first and the last project (by position) holding a task with this
    // identifier; both -1 when none does.
    std::pair<int, int> Find(const TSFProjectCollection& projects, const std::string& id);

private:
    struct ProjectState {
        std::uint64_t tasksShape;
        int tasksIndexed;
    };

    // A project holding a task whose identifier has this hash; a slot
    // without one has project -1.
    struct Holder {
        std::size_t hash;
        int project;
    };

    void Refresh(const TSFProjectCollection& projects);
    void Rebuild(const TSFProjectCollection& projects);
    void IndexTasks(const TSFProjectCollection& projects, int projectPosition);
    void Reserve(std::size_t holders);
    void Insert(Holder holder);
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (holders_.size() - 1); }

    // Each project once per hash of its tasks' identifiers (identifiers of
    // the same hash are told apart when looked up), in open addressing, at
    // most half the slots used.
    std::vector<Holder> holders_;
    std::size_t used_ = 0;
    std::vector<ProjectState> states_;
    std::uint64_t seenChanges_ = ~std::uint64_t{0};
    std::uint64_t projectsShape_ = ~std::uint64_t{0};
};

}  // namespace fq
