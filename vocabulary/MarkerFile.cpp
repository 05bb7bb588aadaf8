#include "MarkerFile.h"

#include "StatusIconIndex.h"
#include "fileattributes.h"
#include "folders.h"
#include "integertext.h"
#include "profile.h"

namespace fennquill {
namespace {

// The value of key in the folder's marker section; empty when there is none.
std::string MarkerValue(const std::string& folder, const char* key) {
    if (!platform::IsExistingDirectory(folder)) return {};
    const std::string ini = MarkerFileOf(folder);
    if (!platform::PathExists(ini)) return {};
    return platform::ReadProfileValue(ini, kMarkerSection, key, "");
}

}  // namespace

std::string MarkerFileOf(const std::string& folder) { return folder + platform::kPathSeparator + kMarkerFileName; }

std::string MarkedTaskId(const std::string& folder) { return MarkerValue(folder, kTaskIdKey); }

std::optional<int> MarkedIconIndex(const std::string& folder) {
    if (!MarkerValue(folder, kIconFileKey).ends_with(kIconLibraryName)) return std::nullopt;
    int index = -1;
    if (!platform::TryTextToInt(MarkerValue(folder, kIconIndexKey), index) || index < 0 || index >= kStatusIconCount)
        return std::nullopt;
    return index;
}

}  // namespace fennquill
