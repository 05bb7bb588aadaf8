#pragma once
// Taking every marker away, before the program is removed: once its
// pictures are gone, markers would be left that nothing can take away.
#include <string>
#include <vector>

#include "uProject.h"

namespace fq {

struct UnmarkingOutcome {
    int unmarked = 0;
    // Folders that still carry a marker afterwards (a read-only desktop.ini,
    // say); a folder that is not there carries none.
    std::vector<std::string> stillMarked;
};

// Unmarks every folder the plan holds, each as removing it would (the plan
// itself stays as it is: the folders stay attached, and are marked again with
// their task's next change).
UnmarkingOutcome UnmarkAllFolders(const TSFProjectManager& plan, FolderMarker& marker);

}  // namespace fq
