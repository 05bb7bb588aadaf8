/*
 * Walks every folder of every task of every project and unmarks it. It then reads the folder's
 * marker back, counting the folder as unmarked or listing its path as still marked.
 */
#include "UnmarkAll.h"

#include "FolderMarker.h"
#include "MarkerFile.h"

namespace fq {

UnmarkingOutcome UnmarkAllFolders(const TSFProjectManager& plan, FolderMarker& marker) {
    UnmarkingOutcome outcome;
    for (int p = 0; p < plan.Projects.Count(); ++p) {
        const TSFTaskCollection& tasks = plan.Projects.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            const TSFFolderCollection& folders = tasks.Items(t).Folders;
            for (int f = 0; f < folders.Count(); ++f) {
                const TSFFolder& folder = folders.Items(f);
                // An error raised by UnmarkFolder ends the walk and goes on to the caller.
                UnmarkFolder(folder, marker);
                // An empty task identifier from MarkedTaskId means the folder carries no marker.
                if (fennquill::MarkedTaskId(folder.Path).empty())
                    ++outcome.unmarked;
                else
                    outcome.stillMarked.push_back(folder.Path);
            }
        }
    }
    return outcome;
}

}  // namespace fq
