#pragma once
// Attaching a folder that moved at the place the search for it found it
// (MovedFolderSearch.h), on a plan that may have changed meanwhile.
#include <optional>
#include <string>

#include "FolderList.h"
#include "FolderMarker.h"
#include "uProject.h"

namespace fq {

// Every folder of the plan with its task, in the plan's order.
FolderList AttachedFolders(const TSFProjectManager& plan);

// A folder attached again: its task's name, and what of the marking failed.
struct Reattachment {
    std::string taskName;
    MarkingFailures markingFailures;
};

// Only a folder still attached at its old path and still missing there,
// and a place found that is still a folder nobody has attached, are taken:
// the folder's path and name become the new place's, and its task's folders
// are marked again (the marker went along, but what the desktop shows by
// path is made afresh). Nothing otherwise.
std::optional<Reattachment> ReattachFolder(TSFProjectManager& plan, const MissingFolder& missing,
                                           const std::string& found, FolderMarker& marker);

}  // namespace fq
