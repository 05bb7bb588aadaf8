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
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "FolderList.h"

namespace fq {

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
    // The missing folders for which a marked folder was found, in the order asked.
    std::vector<FolderCandidates> folders;
    bool stoppedAtBound = false;  // a walk ended at a bound before it was through
};

// Every folder path of the plan, as views of texts the caller keeps; a
// sorted list of views, which on a large plan takes a fraction of the
// memory of a hashed set.
class AttachedPaths {
public:
    explicit AttachedPaths(const FolderList& folders);

    bool Holds(std::string_view path) const { return std::binary_search(paths_.begin(), paths_.end(), path); }

private:
    std::vector<std::string_view> paths_;
};

// Looks for each missing folder. attached holds every folder path of the
// plan: none of them is a candidate. Once stop is set, the walks end early
// (what was found so far is returned).
FolderSearchOutcome SearchMovedFolders(const FolderList& missing, const AttachedPaths& attached,
                                       const FolderSearchPlaces& places, const std::atomic<bool>& stop);

// Keeps those of the folders that are not there (that are no folder at
// all), in their order; their texts stay where they were. Once stop is set,
// no more are looked at, nor kept.
void KeepMissing(FolderList& folders, const std::atomic<bool>& stop);

// The folder a path lies in: the path up to its last separator (a root
// with it); empty when it has none.
std::string ParentFolderOf(const std::string& path);

}  // namespace fq
