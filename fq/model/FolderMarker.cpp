#include "FolderMarker.h"

#include <algorithm>

#include "ShellLibraryMarker.h"
#include "folders.h"
#include "uProject.h"

namespace fq {
namespace {

std::shared_ptr<FolderMarker>& InstalledMarker() {
    static std::shared_ptr<FolderMarker> marker = std::make_shared<ShellLibraryMarker>();
    return marker;
}

}  // namespace

void SetFolderMarker(std::shared_ptr<FolderMarker> marker) {
    InstalledMarker() = marker ? std::move(marker) : std::make_shared<ShellLibraryMarker>();
}

FolderMarker& CurrentFolderMarker() { return *InstalledMarker(); }

void MarkTaskFolders(const TSFTask& task) {
    FolderMarker& marker = CurrentFolderMarker();
    std::string failures;
    for (int i = 0; i < task.Folders.Count(); ++i) {
        const TSFFolder& folder = task.Folders.Items(i);
        try {
            marker.SetFolderIcon(folder.Path, task.ID, platform::ProgramDirectory(), task.Priority, task.Progress);
        } catch (const std::exception& error) {
            failures += (failures.empty() ? "" : "\n") + std::string(error.what());
        }
    }
    if (!failures.empty()) throw MarkingError(failures);
}

void MarkingFailures::Add(const std::string& lines) {
    for (std::size_t start = 0; start <= lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        std::string line = lines.substr(start, end - start);
        if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(std::move(line));
        start = end + 1;
    }
}

std::string MarkingFailures::Lines() const {
    std::string lines;
    for (std::size_t i = 0; i < lines_.size(); ++i) lines += (i > 0 ? "\n" : "") + lines_[i];
    return lines;
}

void UnmarkFolder(const TSFFolder& folder) { CurrentFolderMarker().ClearFolder(folder.Path); }

}  // namespace fq
