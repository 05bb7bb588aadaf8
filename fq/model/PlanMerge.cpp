#include "PlanMerge.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DateTime.h"

namespace fq {
namespace {

// An item's place among its siblings: its identifier, and which occurrence
// of that identifier it is (0 for the first).
struct Key {
    std::string id;
    int occurrence = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        return std::hash<std::string>()(key.id) ^ (static_cast<std::size_t>(key.occurrence) * 0x9E3779B97F4A7C15ull);
    }
};

template <class Value, class IdOf>
std::vector<Key> KeysOf(const std::vector<const Value*>& values, IdOf idOf) {
    std::unordered_map<std::string, int> seen;
    std::vector<Key> keys;
    keys.reserve(values.size());
    for (const Value* value : values) {
        std::string id = idOf(*value);
        const int occurrence = seen[id]++;
        keys.push_back({std::move(id), occurrence});
    }
    return keys;
}

// Dates are kept in the file to the second: a value and the value read back
// from its text are the same date.
bool SameDate(TDateTime a, TDateTime b) { return a == b || DateTimeToText(a) == DateTimeToText(b); }

template <class V>
bool SameValue(const V& a, const V& b) {
    return a == b;
}

bool SameValue(const TDateTime& a, const TDateTime& b) { return SameDate(a, b); }

// Takes theirs where ours still holds the base value. True when ours changed.
template <class V>
bool MergeField(const V* base, V& ours, const V& theirs) {
    if (SameValue(ours, theirs) || base == nullptr || !SameValue(ours, *base)) return false;
    ours = theirs;
    return true;
}

// How the items of one kind of list are merged. A list holds handles (the
// owning pointers of a collection, or the texts themselves); Traits says how
// to reach the value behind a handle, its identifier, whether two values are
// the same, and how to merge two values of the same item.
template <class Handle, class Traits>
class SequenceMerge {
public:
    using Value = typename Traits::Value;

    // True when ours changed.
    static bool Run(const std::vector<const Value*>& base, std::vector<Handle>& ours, std::vector<Handle>& theirs) {
        SequenceMerge merge(base, ours, theirs);
        const bool mergedValues = merge.Decide();
        const bool rearranged = merge.Arrange();
        return mergedValues || rearranged;
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    SequenceMerge(const std::vector<const Value*>& base, std::vector<Handle>& ours, std::vector<Handle>& theirs)
        : ours_(ours), theirs_(theirs), ourMatch_(ours.size(), kNone), theirMatch_(theirs.size(), kNone),
          keepOurs_(ours.size(), true), takeTheirs_(theirs.size(), false) {
        const std::vector<Key> baseKeys = KeysOf(base, Traits::IdOf);
        for (std::size_t i = 0; i < base.size(); ++i) base_.emplace(baseKeys[i], base[i]);
        ourKeys_ = KeysOf(Values(ours), Traits::IdOf);
        theirKeys_ = KeysOf(Values(theirs), Traits::IdOf);
        std::unordered_map<Key, std::size_t, KeyHash> theirIndex;
        for (std::size_t j = 0; j < theirs.size(); ++j) theirIndex.emplace(theirKeys_[j], j);
        for (std::size_t i = 0; i < ours.size(); ++i) {
            if (const auto found = theirIndex.find(ourKeys_[i]); found != theirIndex.end()) {
                ourMatch_[i] = found->second;
                theirMatch_[found->second] = i;
            }
        }
    }

    static std::vector<const Value*> Values(const std::vector<Handle>& handles) {
        std::vector<const Value*> values;
        values.reserve(handles.size());
        for (const Handle& handle : handles) values.push_back(&Traits::Get(handle));
        return values;
    }

    const Value* BaseOf(const Key& key) const {
        const auto found = base_.find(key);
        return found == base_.end() ? nullptr : found->second;
    }

    // Which items stay, and the merged values of those both sides hold; true
    // when a value of ours changed.
    bool Decide() {
        bool changed = false;
        for (std::size_t i = 0; i < ours_.size(); ++i) {
            const Value* base = BaseOf(ourKeys_[i]);
            Value& ours = Traits::Get(ours_[i]);
            if (ourMatch_[i] != kNone)
                changed |= Traits::Merge(base, ours, Traits::Get(theirs_[ourMatch_[i]]));
            else if (base != nullptr)  // they removed it
                keepOurs_[i] = !Traits::Same(ours, *base);
        }
        for (std::size_t j = 0; j < theirs_.size(); ++j) {
            if (theirMatch_[j] != kNone) continue;
            const Value* base = BaseOf(theirKeys_[j]);  // when there is one, we removed it
            takeTheirs_[j] = base == nullptr || !Traits::Same(Traits::Get(theirs_[j]), *base);
        }
        return changed;
    }

    // Puts the staying items in order; true when ours is no longer what it was.
    bool Arrange() {
        // An item only ours holds goes just before the item both hold that
        // follows it in ours, or last when none follows.
        std::vector<std::vector<std::size_t>> preceding(theirs_.size() + 1);
        std::vector<std::size_t> waiting;
        for (std::size_t i = 0; i < ours_.size(); ++i) {
            if (ourMatch_[i] != kNone) {
                preceding[ourMatch_[i]] = std::exchange(waiting, {});
            } else if (keepOurs_[i]) {
                waiting.push_back(i);
            }
        }
        preceding[theirs_.size()] = std::move(waiting);
        std::vector<Handle> merged;
        std::vector<std::size_t> origins;  // the index in ours, or kNone for an item of theirs
        const auto putOurs = [&](std::size_t i) {
            merged.push_back(std::move(ours_[i]));
            origins.push_back(i);
        };
        for (std::size_t j = 0; j < theirs_.size(); ++j) {
            for (std::size_t i : preceding[j]) putOurs(i);
            if (theirMatch_[j] != kNone) {
                putOurs(theirMatch_[j]);
            } else if (takeTheirs_[j]) {
                merged.push_back(std::move(theirs_[j]));
                origins.push_back(kNone);
            }
        }
        for (std::size_t i : preceding[theirs_.size()]) putOurs(i);
        bool changed = origins.size() != ours_.size();
        for (std::size_t at = 0; at < origins.size() && !changed; ++at) changed = origins[at] != at;
        ours_ = std::move(merged);
        return changed;
    }

    std::vector<Handle>& ours_;
    std::vector<Handle>& theirs_;
    std::unordered_map<Key, const Value*, KeyHash> base_;
    std::vector<Key> ourKeys_;
    std::vector<Key> theirKeys_;
    std::vector<std::size_t> ourMatch_;    // for each of ours, the index of the same item in theirs
    std::vector<std::size_t> theirMatch_;  // and the other way round
    std::vector<bool> keepOurs_;
    std::vector<bool> takeTheirs_;
};

template <class T>
std::vector<const T*> ItemsOf(const TCollection<T>* collection) {
    std::vector<const T*> items;
    if (collection == nullptr) return items;
    items.reserve(static_cast<std::size_t>(collection->Count()));
    for (int i = 0; i < collection->Count(); ++i) items.push_back(&collection->Items(i));
    return items;
}

template <class T, class Traits>
bool MergeCollection(const TCollection<T>* base, TCollection<T>& ours, TCollection<T>& theirs) {
    auto ourItems = ours.TakeAll();
    auto theirItems = theirs.TakeAll();
    const bool changed = SequenceMerge<PooledItem<T>, Traits>::Run(ItemsOf(base), ourItems, theirItems);
    ours.Adopt(std::move(ourItems));
    return changed;
}

template <class T, class Traits>
bool SameCollection(const TCollection<T>& a, const TCollection<T>& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i)
        if (a.Items(i).ID != b.Items(i).ID || !Traits::Same(a.Items(i), b.Items(i))) return false;
    return true;
}

// The handles of a collection are its owning pointers.
template <class T>
struct OwnedItems {
    using Value = T;
    static T& Get(const PooledItem<T>& handle) { return *handle; }
    static std::string IdOf(const T& value) { return value.ID; }
};

struct FileTraits {
    using Value = SharedText;
    static SharedText& Get(SharedText& handle) { return handle; }
    static const SharedText& Get(const SharedText& handle) { return handle; }
    static std::string IdOf(const SharedText& path) { return path; }
    static bool Same(const SharedText&, const SharedText&) { return true; }
    static bool Merge(const SharedText*, SharedText&, SharedText&) { return false; }
};

bool MergeFiles(const std::vector<SharedText>* base, std::vector<SharedText>& ours, std::vector<SharedText>& theirs) {
    std::vector<const SharedText*> baseFiles;
    if (base != nullptr)
        for (const SharedText& file : *base) baseFiles.push_back(&file);
    return SequenceMerge<SharedText, FileTraits>::Run(baseFiles, ours, theirs);
}

// Each of the fields (a tuple of pointers to members) compared; dates as
// the file keeps them.
template <class T, class Fields>
bool SameFields(const T& a, const T& b, const Fields& fields) {
    return std::apply([&](auto... field) { return (SameValue(a.*field, b.*field) && ...); }, fields);
}

// Each of the fields merged; true when one of ours changed.
template <class T, class Fields>
bool MergeFields(const T* base, T& ours, const T& theirs, const Fields& fields) {
    // Every field is merged: no stop at the first that changed.
    bool changed = false;
    std::apply([&](auto... field) { ((changed |= MergeField(base ? &(base->*field) : nullptr, ours.*field, theirs.*field)), ...); },
               fields);
    return changed;
}

struct FolderTraits : OwnedItems<TSFFolder> {
    static constexpr auto kFields =
        std::tuple(&TSFFolder::Name, &TSFFolder::Path, &TSFFolder::TaskID, &TSFFolder::ParentID, &TSFFolder::Files);

    static bool Same(const TSFFolder& a, const TSFFolder& b) {
        return SameFields(a, b, kFields);
    }
    static bool Merge(const TSFFolder* base, TSFFolder& ours, TSFFolder& theirs) {
        return MergeFields(base, ours, theirs, kFields);
    }
};

struct TaskTraits : OwnedItems<TSFTask> {
    static constexpr auto kMergedFields =
        std::tuple(&TSFTask::TaskName, &TSFTask::Progress, &TSFTask::ProjectID, &TSFTask::Priority, &TSFTask::StartDate,
                   &TSFTask::EndDate, &TSFTask::Description, &TSFTask::ParentID, &TSFTask::Reminder,
                   &TSFTask::Recurrence, &TSFTask::RecurrenceCatchUp);
    static constexpr auto kFields = std::tuple_cat(kMergedFields, std::tuple(&TSFTask::Files));

    static bool Same(const TSFTask& a, const TSFTask& b) {
        return SameFields(a, b, kFields) &&
               SameCollection<TSFFolder, FolderTraits>(a.Folders, b.Folders);
    }
    // The attached files are merged as a list of their own: what either side
    // added or removed is kept, not the whole list of one side.
    static bool Merge(const TSFTask* base, TSFTask& ours, TSFTask& theirs) {
        const bool fields = MergeFields(base, ours, theirs, kMergedFields);
        const bool folders =
            MergeCollection<TSFFolder, FolderTraits>(base ? &base->Folders : nullptr, ours.Folders, theirs.Folders);
        const bool files = MergeFiles(base ? &base->Files : nullptr, ours.Files, theirs.Files);
        return fields || folders || files;
    }
};

struct ProjectTraits : OwnedItems<TSFProject> {
    static constexpr auto kFields =
        std::tuple(&TSFProject::ProjectName, &TSFProject::StartDate, &TSFProject::Priority, &TSFProject::Description);

    static bool Same(const TSFProject& a, const TSFProject& b) {
        return SameFields(a, b, kFields) &&
               SameCollection<TSFTask, TaskTraits>(a.Tasks, b.Tasks);
    }
    static bool Merge(const TSFProject* base, TSFProject& ours, TSFProject& theirs) {
        const bool fields = MergeFields(base, ours, theirs, kFields);
        const bool tasks = MergeCollection<TSFTask, TaskTraits>(base ? &base->Tasks : nullptr, ours.Tasks, theirs.Tasks);
        return fields || tasks;
    }
};

}  // namespace

bool MergePlans(const TSFProjectCollection& base, TSFProjectCollection& ours, TSFProjectCollection&& theirs) {
    return MergeCollection<TSFProject, ProjectTraits>(&base, ours, theirs);
}

}  // namespace fq
