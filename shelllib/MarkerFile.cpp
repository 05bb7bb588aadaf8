/*
 * Finds a folder's desktop.ini and reads the TaskId it records. A missing folder or a missing
 * desktop.ini gives an empty answer before any profile read is tried.
 */
#include "MarkerFile.h"

#include "fileattributes.h"
#include "folders.h"
#include "profile.h"

namespace fennquill {

std::string MarkerFileOf(const std::string& folder) { return folder + platform::kPathSeparator + kMarkerFileName; }

std::string MarkedTaskId(const std::string& folder) {
    if (!platform::IsExistingDirectory(folder)) return {};
    const std::string ini = MarkerFileOf(folder);
    if (!platform::PathExists(ini)) return {};
    return platform::ReadProfileValue(ini, kMarkerSection, "TaskId", "");
}

}  // namespace fennquill
