/*
 * Records FolderMarker calls as text in calls instead of touching folders. It can be set to fail
 * for one folder. SetIconCall and ClearCall build the same text for tests to compare against.
 */
#include "RecordingFolderMarker.h"

#include <stdexcept>

#include "folders.h"

namespace fq::test {

std::vector<std::string> RecordingFolderMarker::SetFolderIcon(const std::string& folder, const std::string& taskId,
                                                              const std::string& programDirectory, int priority,
                                                              int progress) {
    // An empty failingFolder turns failing off; a failed call returns the message and is not
    // recorded.
    if (!failingFolder.empty() && folder == failingFolder) return {"Unable to write to " + folder};
    calls.push_back("SetFolderIcon(" + folder + ", " + taskId + ", " + programDirectory + ", " +
                    std::to_string(priority) + ", " + std::to_string(progress) + ")");
    return {};
}

void RecordingFolderMarker::ClearFolder(const std::string& folder) {
    // The exception comes before recording, so a failed clear never appears in calls.
    if (!failingClear.empty() && folder == failingClear) throw std::runtime_error("cannot clear " + folder);
    calls.push_back("ClearFolder(" + folder + ")");
}

bool RecordingFolderMarker::RefreshScreenIcons() {
    // Always reports success.
    calls.push_back("RefreshScreenIcons()");
    return true;
}

// Puts platform::ProgramDirectory() where the directory goes, so it matches only calls that passed
// the program's own directory.
std::string SetIconCall(const std::string& folder, const std::string& taskId, int priority, int progress) {
    return "SetFolderIcon(" + folder + ", " + taskId + ", " + platform::ProgramDirectory() + ", " +
           std::to_string(priority) + ", " + std::to_string(progress) + ")";
}

std::string ClearCall(const std::string& folder) { return "ClearFolder(" + folder + ")"; }

}  // namespace fq::test
