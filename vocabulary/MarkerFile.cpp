/*
 * Reads a folder's desktop.ini marker: both readers first locate it through ExistingMarkerFile,
 * then read single keys of the marker section with an empty default. MarkedIconIndex also checks
 * IconFile and the index range.
 */
#include "MarkerFile.h"

#include "StatusIconIndex.h"
#include "fileattributes.h"
#include "folders.h"
#include "integertext.h"
#include "profile.h"

namespace fennquill {
namespace {

// The folder's marker file, when the folder exists and holds one.
std::optional<std::string> ExistingMarkerFile(const std::string& folder) {
    if (!platform::IsExistingDirectory(folder)) return std::nullopt;
    std::string ini = MarkerFileOf(folder);
    if (!platform::PathExists(ini)) return std::nullopt;
    return ini;
}

std::string MarkerValue(const std::string& ini, const char* key) {
    return platform::ReadProfileValue(ini, kMarkerSection, key, "");
}

}  // namespace

std::string MarkerFileOf(const std::string& folder) { return folder + platform::kPathSeparator + kMarkerFileName; }

std::string MarkedTaskId(const std::string& folder) {
    const std::optional<std::string> ini = ExistingMarkerFile(folder);
    return ini ? MarkerValue(*ini, kTaskIdKey) : std::string();
}

std::optional<int> MarkedIconIndex(const std::string& folder) {
    const std::optional<std::string> ini = ExistingMarkerFile(folder);
    // Only the end of IconFile is compared, so a full path such as /opt/fq/res.icl counts.
    if (!ini || !MarkerValue(*ini, kIconFileKey).ends_with(kIconLibraryName)) return std::nullopt;
    int index = -1;
    // Text that fails to parse, or an index outside 0..kStatusIconCount-1, gives nothing rather
    // than a clamped icon.
    if (!platform::TryTextToInt(MarkerValue(*ini, kIconIndexKey), index) || index < 0 || index >= kStatusIconCount)
        return std::nullopt;
    return index;
}

}  // namespace fennquill
