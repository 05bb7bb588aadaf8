#include "MovedFolderSearch.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

#include "MarkerFile.h"
#include "fileattributes.h"
#include "folders.h"
#include "subfolders.h"

namespace fq {
namespace {

// The old parent's subfolders and theirs.
constexpr int kNearDepth = 2;

#ifdef _WIN32
constexpr char kSeparators[] = "\\/";
#else
constexpr char kSeparators[] = "/";
#endif

// Up to the separator at index separator, a root keeps it: "/", and on
// Windows a drive's "C:\".
bool EndsAtARoot([[maybe_unused]] const std::string& path, std::size_t separator) {
#ifdef _WIN32
    if (separator == 2 && path[1] == ':') return true;
#endif
    return separator == 0;
}

std::string Joined(const std::string& folder, const std::string& name) {
    const bool endsWithSeparator = !folder.empty() && std::string(kSeparators).find(folder.back()) != std::string::npos;
    return endsWithSeparator ? folder + name : folder + platform::kPathSeparator + name;
}

// Each folder's marker is read once in a search, however many missing
// folders look at it.
class MarkerReadings {
public:
    const std::string& TaskIdOf(const std::string& folder) {
        const auto [reading, isNew] = taskIds_.try_emplace(folder);
        if (isNew) reading->second = fennquill::MarkedTaskId(folder);
        return reading->second;
    }

private:
    std::unordered_map<std::string, std::string> taskIds_;
};

// Walks breadth first through the folders below root, at most maxDepth
// levels down and maxFolders folders in all, calling visit(path) for each
// until it answers false. Only the root may be a link. True when the walk
// was cut short by maxFolders.
template <class Visit>
bool WalkBelow(const std::string& root, int maxDepth, std::size_t maxFolders, const std::atomic<bool>& stop,
               Visit visit) {
    struct Pending {
        std::string path;
        int depth;
    };
    std::deque<Pending> pending{{root, 0}};
    std::size_t admitted = 0;
    while (!pending.empty() && !stop) {
        const Pending folder = std::move(pending.front());
        pending.pop_front();
        if (folder.depth > 0 && !visit(folder.path)) return false;
        if (folder.depth == maxDepth) continue;
        const platform::Links links = folder.depth == 0 ? platform::Links::Follow : platform::Links::NotFollowed;
        for (const std::string& name : platform::SubfolderNames(folder.path, links)) {
            if (name.front() == '.') continue;
            if (admitted == maxFolders) return true;
            ++admitted;
            pending.push_back({Joined(folder.path, name), folder.depth + 1});
        }
    }
    return false;
}

// Each missing folder's candidates, by its index: few of them have any.
using CandidatesByFolder = std::map<std::size_t, std::vector<std::string>>;

// One walk below home for every folder not found near its old place; true
// when it was cut short by a bound.
bool SearchBelowHome(const FolderList& missing, const AttachedPaths& attached, const FolderSearchPlaces& places,
                     const std::atomic<bool>& stop, MarkerReadings& markers, CandidatesByFolder& candidates) {
    std::vector<std::size_t> wanted;  // the indices of those folders, by their task
    for (std::size_t i = 0; i < missing.Count(); ++i)
        if (!candidates.contains(i) && !missing.TaskId(i).empty()) wanted.push_back(i);
    if (wanted.empty()) return false;
    std::stable_sort(wanted.begin(), wanted.end(),
                     [&](std::size_t left, std::size_t right) { return missing.TaskId(left) < missing.TaskId(right); });
    std::size_t undecided = wanted.size();  // folders with fewer than two candidates
    return WalkBelow(places.home, places.bounds.maxDepth, places.bounds.maxFolders, stop, [&](const std::string& path) {
        const std::string_view taskId = markers.TaskIdOf(path);
        auto entry = std::partition_point(wanted.begin(), wanted.end(),
                                          [&](std::size_t index) { return missing.TaskId(index) < taskId; });
        if (entry == wanted.end() || missing.TaskId(*entry) != taskId || attached.Holds(path)) return true;
        for (; entry != wanted.end() && missing.TaskId(*entry) == taskId; ++entry) {
            std::vector<std::string>& found = candidates[*entry];
            found.push_back(path);
            if (found.size() == 2) --undecided;
        }
        return undecided > 0;
    });
}

}  // namespace

void KeepMissing(FolderList& folders, const std::atomic<bool>& stop) {
    folders.KeepOnly([&](std::size_t i) { return !stop && !platform::IsExistingDirectory(std::string(folders.Path(i))); });
}

AttachedPaths::AttachedPaths(const FolderList& folders) {
    paths_.reserve(folders.Count());
    for (std::size_t i = 0; i < folders.Count(); ++i) paths_.push_back(folders.Path(i));
    std::sort(paths_.begin(), paths_.end());
}

std::string ParentFolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    if (separator == std::string::npos) return {};
    return path.substr(0, EndsAtARoot(path, separator) ? separator + 1 : separator);
}

// Only the folders with candidates are handed back: when a disk is gone,
// all of a large plan's folders may be missing.
FolderSearchOutcome SearchMovedFolders(const FolderList& missing, const AttachedPaths& attached,
                                       const FolderSearchPlaces& places, const std::atomic<bool>& stop) {
    CandidatesByFolder candidates;
    bool stoppedAtBound = false;
    MarkerReadings markers;
    for (std::size_t i = 0; i < missing.Count(); ++i) {
        const std::string_view taskId = missing.TaskId(i);
        const std::string parent = ParentFolderOf(std::string(missing.Path(i)));
        if (parent.empty() || taskId.empty()) continue;
        stoppedAtBound |= WalkBelow(parent, kNearDepth, places.bounds.maxFolders, stop, [&](const std::string& path) {
            if (markers.TaskIdOf(path) == taskId && !attached.Holds(path)) candidates[i].push_back(path);
            return true;
        });
    }
    if (!places.home.empty()) stoppedAtBound |= SearchBelowHome(missing, attached, places, stop, markers, candidates);

    FolderSearchOutcome outcome;
    outcome.stoppedAtBound = stoppedAtBound;
    for (auto& [index, found] : candidates) outcome.folders.push_back({missing.Folder(index), std::move(found)});
    return outcome;
}

}  // namespace fq
