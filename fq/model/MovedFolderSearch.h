#pragma once
// Finding attached folders that were moved or renamed: a marked folder
// carries its task's identifier in its marker, wherever it went.
//
// The search looks first near the old place (the old parent's subfolders and
// theirs: a folder renamed, moved to a sibling or one level deeper), then
// below the home folder, bounded in depth and in the number of folders
// looked into. It never follows a symbolic link to a folder (nor a junction)
// and reads markers only as regular files, so it cannot loop, leave the
// tree, or wait on a FIFO. Folders whose names begin with "." are passed
// over. It changes nothing: the caller decides what a result means.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fq {

// A folder of the plan that is not where the plan says: the task it is
// attached to and the path it had.
struct MissingFolder {
    std::string taskId;
    std::string path;

    bool operator<(const MissingFolder& other) const {
        return taskId != other.taskId ? taskId < other.taskId : path < other.path;
    }
    bool operator==(const MissingFolder& other) const { return taskId == other.taskId && path == other.path; }
};

struct FolderSearchBounds {
    int maxDepth = 6;                   // levels below the home folder
    std::size_t maxFolders = 20'000;    // folders looked into, in each walk
};

struct FolderSearchPlaces {
    std::string home;  // the root of the wide search; empty: none
    FolderSearchBounds bounds;
};

// The folders marked with the missing folder's task; exactly one means the
// folder went there.
struct FolderCandidates {
    MissingFolder missing;
    std::vector<std::string> candidates;

    bool IsUnique() const { return candidates.size() == 1; }
};

struct FolderSearchOutcome {
    std::vector<FolderCandidates> folders;  // one per missing folder, in the order asked
    bool stoppedAtBound = false;            // a walk ended at a bound before it was through
};

// Every folder path of the plan, as views of texts the caller keeps.
using AttachedPaths = std::unordered_set<std::string_view>;

// Looks for each missing folder. attached holds every folder path of the
// plan: none of them is a candidate. Once stop is set, the walks end early
// (what was found so far is returned).
FolderSearchOutcome SearchMovedFolders(std::vector<MissingFolder> missing, const AttachedPaths& attached,
                                       const FolderSearchPlaces& places, const std::atomic<bool>& stop);

// Those of the folders that are not there (that are no folder at all), in
// their order. Once stop is set, no more are looked at.
std::vector<MissingFolder> MissingAmong(const std::vector<MissingFolder>& folders, const std::atomic<bool>& stop);

// The folders' paths, in their order.
std::vector<std::string> PathsOf(const std::vector<MissingFolder>& folders);

// The folder a path lies in: the path up to its last separator (a root
// with it); empty when it has none.
std::string ParentFolderOf(const std::string& path);

}  // namespace fq
