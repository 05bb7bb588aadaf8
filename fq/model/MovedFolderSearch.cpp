#include "MovedFolderSearch.h"

#include <deque>
#include <unordered_map>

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

}  // namespace

std::vector<MissingFolder> MissingAmong(const std::vector<MissingFolder>& folders, const std::atomic<bool>& stop) {
    std::vector<MissingFolder> missing;
    for (auto folder = folders.begin(); folder != folders.end() && !stop; ++folder)
        if (!platform::IsExistingDirectory(folder->path)) missing.push_back(*folder);
    return missing;
}

std::vector<std::string> PathsOf(const std::vector<MissingFolder>& folders) {
    std::vector<std::string> paths;
    paths.reserve(folders.size());
    for (const MissingFolder& folder : folders) paths.push_back(folder.path);
    return paths;
}

std::string ParentFolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    if (separator == std::string::npos) return {};
    return path.substr(0, EndsAtARoot(path, separator) ? separator + 1 : separator);
}

FolderSearchOutcome SearchMovedFolders(std::vector<MissingFolder> missing, const AttachedPaths& attached,
                                       const FolderSearchPlaces& places, const std::atomic<bool>& stop) {
    FolderSearchOutcome outcome;
    outcome.folders.reserve(missing.size());
    MarkerReadings markers;
    const auto isCandidate = [&](const std::string& path, const std::string& taskId) {
        return markers.TaskIdOf(path) == taskId && attached.count(path) == 0;
    };

    for (MissingFolder& missingFolder : missing) {
        FolderCandidates& found = outcome.folders.emplace_back(FolderCandidates{std::move(missingFolder), {}});
        const MissingFolder& folder = found.missing;
        const std::string parent = ParentFolderOf(folder.path);
        if (parent.empty() || folder.taskId.empty()) continue;
        outcome.stoppedAtBound |= WalkBelow(parent, kNearDepth, places.bounds.maxFolders, stop, [&](const std::string& path) {
            if (isCandidate(path, folder.taskId)) found.candidates.push_back(path);
            return true;
        });
    }

    // One walk below home for every folder not found near its old place.
    std::unordered_multimap<std::string_view, std::size_t> wanted;
    for (std::size_t i = 0; i < outcome.folders.size(); ++i) {
        const FolderCandidates& folder = outcome.folders[i];
        if (folder.candidates.empty() && !folder.missing.taskId.empty()) wanted.emplace(folder.missing.taskId, i);
    }
    if (wanted.empty() || places.home.empty()) return outcome;
    std::size_t undecided = wanted.size();  // folders with fewer than two candidates
    outcome.stoppedAtBound |= WalkBelow(places.home, places.bounds.maxDepth, places.bounds.maxFolders, stop,
                                        [&](const std::string& path) {
        const auto [first, last] = wanted.equal_range(markers.TaskIdOf(path));
        if (first == last || attached.count(path) != 0) return true;
        for (auto entry = first; entry != last; ++entry) {
            std::vector<std::string>& candidates = outcome.folders[entry->second].candidates;
            candidates.push_back(path);
            if (candidates.size() == 2) --undecided;
        }
        return undecided > 0;
    });
    return outcome;
}

}  // namespace fq
