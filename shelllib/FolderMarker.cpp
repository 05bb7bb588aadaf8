#include "FolderMarker.h"

#include "StatusIconIndex.h"
#include "fileattributes.h"
#include "folders.h"
#include "profile.h"

namespace fennquill {
namespace {

const char* const kMarkerKeys[] = {"IconFile", "IconIndex", "TaskId"};

// A change to desktop.ini that failed stops the marker, with its cause when
// one is known.
void Require(const platform::ProfileResult& result, const std::string& ini) {
    if (result) return;
    throw MarkerError("Unable to write to " + ini + (result.Cause().empty() ? "" : ": " + result.Cause()));
}

}  // namespace

std::string MarkerFileOf(const std::string& folder) { return folder + platform::kPathSeparator + "desktop.ini"; }

// The folder was chosen by the user and may be a link to a folder; what is
// inside it is not followed through a link.
void MarkFolder(const std::string& folder, const std::string& taskId, const std::string& programDirectory,
                int priority, int progress) {
    if (!platform::IsExistingDirectory(folder)) return;
    const std::string ini = MarkerFileOf(folder);
    const std::string values[] = {programDirectory + "res.icl", std::to_string(MarkerIconIndex(priority, progress)),
                                  taskId};
    for (int i = 0; i < 3; ++i) Require(platform::WriteProfileValue(ini, kMarkerSection, kMarkerKeys[i], values[i]), ini);
    platform::SetFileAttributesOf(ini, platform::kAttributeSystem, platform::Links::NotFollowed);
    platform::SetFileAttributesOf(folder, platform::kAttributeSystem);
}

void UnmarkFolder(const std::string& folder) {
    const std::string ini = MarkerFileOf(folder);
    for (const char* key : kMarkerKeys) Require(platform::DeleteProfileKey(ini, kMarkerSection, key), ini);
    if (platform::ProfileKeyNames(ini, kMarkerSection).empty())
        Require(platform::DeleteProfileSection(ini, kMarkerSection), ini);
    if (!platform::ProfileIsBlank(ini)) return;
    // A read-only file would not go.
    platform::SetFileAttributesOf(ini, platform::kAttributeNormal, platform::Links::NotFollowed);
    platform::DeleteFileAt(ini);
    platform::SetFileAttributesOf(folder, platform::kAttributeNormal);
}

}  // namespace fennquill
